#include "check/chart_check.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"

namespace kinlist {
namespace {

using testing::CheckCase;
using testing::expect_findings_of;
using testing::family;
using testing::lines;
using testing::link;
using testing::no_parents;
using testing::person;
using Kind = Finding::Kind;

TEST(ChartCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<CheckCase> cases = {
      {"two pages that follow the rules", family(), {}},
      {"the page the chart starts from is named once",
       family(),
       {{"1900_jan.htm", 0, Kind::note,
         "this is the greatest page name, so the chart starts here"}}},

      // Links.
      {"a link behind an italic tag",
       family({{"1890_kees.htm", person("<i>" + link("1870_piet.htm") + "</i>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "its line begins with \"<i>\" before the link"}}},
      {"a target without double quotes",
       family({{"1890_kees.htm", person("<a href=1870_piet.htm>Piet and Maria</a>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "no double quotes around it; write it as \"<a href=\"1870_piet.htm\">\""}}},
      {"a target without double quotes behind a font tag",
       family({{"1890_kees.htm",
                person("<font face=\"Arial\"><a href=1870_piet.htm>Piet</a></font>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "no double quotes around it"}}},
      {"a target ending in capitals",
       family({{"1890_kees.htm", person(link("1870_piet.HTM"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "its target ends in \".HTM\", and only \".htm\" in lower case"}}},
      {"a target in another letter case",
       family({{"1890_kees.htm", person(link("1870_Piet.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the page \"1870_piet.htm\" differs from it only in letter case"}}},
      {"a target with a typing error",
       family({{"1890_kees.htm", person(link("1870_peit.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "the nearest page name is \"1870_piet.htm\""}}},
      {"a target ending in .html",
       family({{"1890_kees.htm", person(link("1870_piet.html"), "Maria")}}),
       {}},
      {"a target that is no page and near none",
       family({{"1890_kees.htm", person(link("1790_douwe.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "names \"1790_douwe.htm\", which is no page of this directory; write that page"}}},

      // The chart.
      {"a stray page becomes the greatest name",
       family({{"sources.htm", lines({"<H1>Sources</H1>", "archives"})}}),
       {{"sources.htm", 0, Kind::warning,
         "this is the greatest page name, so the chart starts here; its page names no parents, "
         "so the chart is empty"}}},
      {"a parent whose page sorts after the child's",
       {{"1850_klaas.htm", no_parents},
        {"1870_piet.htm", no_parents},
        {"1900_jan.htm", person(link("1870_piet.htm"), link("1920_grietje.htm"))},
        {"1905_maria.htm", person("Kees", "Trijn")},
        {"1920_grietje.htm", person(link("1850_klaas.htm"), "Aaltje")},
        {"1950_anna.htm", person(link("1900_jan.htm"), link("1905_maria.htm"))}},
       {{"1900_jan.htm", 7, Kind::warning,
         "the parent page \"1920_grietje.htm\" sorts after this page's name"}}},
      {"a pedigree collapse",
       {{"1800_ids.htm", no_parents},
        {"1830_sjoerd.htm", person(link("1800_ids.htm"), "Baukje")},
        {"1832_trijn.htm", person(link("1800_ids.htm"), "Baukje")},
        {"1860_piet.htm", person(link("1830_sjoerd.htm"), "Anna")},
        {"1862_maria.htm", person(link("1832_trijn.htm"), "Geesje")},
        {"1890_jan.htm", person(link("1860_piet.htm"), link("1862_maria.htm"))}},
       {{"1800_ids.htm", 0, Kind::note,
         "this page stands twice in the chart, as an ancestor on more than one side"}}},
  };
  expect_findings_of(cases);
}

// Applying the fix that a finding names makes it go away.
TEST(ChartCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the italic tag moved behind the link",
       family({{"1890_kees.htm", person(link("1870_piet.htm", "<i>Piet</i>"), "Maria")}}),
       {}},
      {"the target quoted as said",
       family({{"1890_kees.htm", person("<a href=\"1870_piet.htm\">Piet and Maria</a>", "M")}}),
       {}},
      {"the stray page renamed to sort first",
       family({{"0000_sources.htm", lines({"<H1>Sources</H1>", "archives"})}}),
       {}},
      {"the parent's page renamed to sort before the child's",
       {{"1850_klaas.htm", no_parents},
        {"1870_piet.htm", no_parents},
        {"1900_jan.htm", person(link("1870_piet.htm"), link("1875_grietje.htm"))},
        {"1905_maria.htm", person("Kees", "Trijn")},
        {"1875_grietje.htm", person(link("1850_klaas.htm"), "Aaltje")},
        {"1950_anna.htm", person(link("1900_jan.htm"), link("1905_maria.htm"))}},
       {}},
  };
  expect_findings_of(cases);
}

}  // namespace
}  // namespace kinlist
