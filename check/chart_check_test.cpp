#include "check/chart_check.h"

#include <gtest/gtest.h>

#include <map>

#include "check_fixtures.h"
#include "people/family_reader.h"

namespace kinlist {
namespace {

using testing::AdvisedCase;
using testing::CheckCase;
using testing::expect_advice_works;
using testing::expect_findings_of;
using testing::family;
using testing::lines;
using testing::link;
using testing::no_parents;
using testing::PageInIndex;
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
      {"a target ending in .html, which a browser does not follow to the page",
       family({{"1890_kees.htm", person(link("1870_piet.html"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the first parent's link leads the chart to the page \"1870_piet.htm\" and a browser "
         "to \"1870_piet.html\", another file; write the target as the page's name is stored, "
         "so that both follow it to the page: \"<a href=\"1870_piet.htm\">\""}}},
      {"a parent's line that begins with the break of the line above",
       family({{"1872_anna.htm", no_parents},
               {"1890_kees.htm", lines({"<b>parents</b>", "", link("1870_piet.htm"), "<BR>",
                                        link("1872_anna.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 4, Kind::warning, "its line begins with \"<BR>\" before the link"}}},
      {"percent escapes that a browser reads are read",
       family({{"1850_jos\u00E9_m\u00FCller.htm", no_parents},
               {"1851_a=b<c>.htm", no_parents},
               {"1890_kees.htm",
                person(link("1850_jos%C3%A9_m%C3%BCller.htm"), link("1851_a%3Db%3Cc%3E.htm"))}}),
       {}},
      {"an accent stored as a character of its own in the link",
       family({{"1850_jos\u00E9.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jose%CC%81.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the first parent's link names \"1850_jose%CC%81.htm\" (read as \"1850_jose\u0301.htm\"), "
         "which is no page of this directory; the page \"1850_jos\u00E9.htm\" has the same name "
         "with its accents stored another way (in the link e U+0301, against U+00E9 in the page's "
         "name), which a browser and a run take for another name; write the target as the "
         "page's name is stored: \"<a href=\"1850_jos%C3%A9.htm\">\""}}},
      {"a page name in windows-1252",
       family({{"1850_jos\xE9.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jos\u00E9.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the page \"1850_jos\xE9.htm\" has the same name in windows-1252 bytes (as older "
         "Windows programs saved names), where the link has UTF-8 ones, which a browser and a "
         "run take for another name; write the target as the page's name is stored: \"<a "
         "href=\"1850_jos%E9.htm\">\""}}},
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

// The page that the people model takes for the first parent of the page
// `child`: empty for a parent without a page.
std::string first_parent_in_model(const testing::Files& files, const std::string& child) {
  std::vector<PageText> pages;
  for (const auto& [name, text] : files) pages.push_back({name, text});
  const Family family = read_family(pages);
  for (const Person& person : family.people) {
    if (person.page != child || person.child_of.empty()) continue;
    return family.people[family.couples[person.child_of.front()].first].page;
  }
  return "(no parent)";
}

// The three readers of a parent's link: the index's chart, which cuts the
// target by its own rule and then decodes it as a browser does; --check,
// which says what the chart does and where a browser would open another
// file; and the people model of the charts and the GEDCOM file, which
// follows the link as a browser does.
TEST(ChartCheckTest, EachReaderDecodesAParentLinkAsABrowserDoes) {
  struct Case {
    const char* label;
    std::string target;  // as 1900_jan.htm writes it
    std::string page;    // the parent's page in the folder
    std::string index;   // the text the index's chart keeps for the parent
    std::string check;   // the words of the warning of --check; empty: none
    std::string model;   // the parent's page in the people model; empty: none
  };
  const std::vector<Case> cases = {
      {"a character reference", "1850_jan_&amp;_piet.htm", "1850_jan_&_piet.htm",
       "1850_jan_&_piet.htm", "", "1850_jan_&_piet.htm"},
      {"percent escapes", "1850_jos%C3%A9.htm", "1850_jos\u00E9.htm", "1850_jos\u00E9.htm", "",
       "1850_jos\u00E9.htm"},
      {"a reference, then an escape", "1850-05-01_jan_&amp;_piet_%232.htm",
       "1850-05-01_jan_&_piet_#2.htm", "1850-05-01_jan_&_piet_#2.htm", "",
       "1850-05-01_jan_&_piet_#2.htm"},
      {"a reference decoded once", "1850_a&amp;amp;b.htm", "1850_a&amp;b.htm", "1850_a&amp;b.htm",
       "", "1850_a&amp;b.htm"},
      {"a bare # in the name", "1850_piet#2.htm", "1850_piet#2.htm", "1850_piet#2.htm",
       "leads the chart to the page \"1850_piet#2.htm\" and a browser to \"1850_piet\", another "
       "file; write the target as the page's name is stored, so that both follow it to the "
       "page: \"<a href=\"1850_piet%232.htm\">\"",
       ""},
      {"a # after the ending", "1850_piet.htm#top", "1850_piet.htm", "1850_piet.htm", "",
       "1850_piet.htm"},
      {"a ./ prefix", "./1850_piet.htm", "1850_piet.htm", "./1850_piet.htm",
       "names \"./1850_piet.htm\", which is no page of this directory: a run takes the whole "
       "target, with its address or folders, for the page's name; write the page's name alone: "
       "\"<a href=\"1850_piet.htm\">\"",
       "1850_piet.htm"},
      {"a file: prefix", "file:///home/ann/family/1850_piet.htm", "1850_piet.htm",
       "file:///home/ann/family/1850_piet.htm",
       "a run takes the whole target, with its address or folders, for the page's name; write "
       "the page's name alone: \"<a href=\"1850_piet.htm\">\"",
       "1850_piet.htm"},
  };
  for (const Case& c : cases) {
    const testing::Files files = {{c.page, no_parents},
                                  {"1900_jan.htm", person(link(c.target, "Piet"), "Maria")}};
    EXPECT_EQ(testing::run_result(files).pages.at("1900_jan.htm").first_parent, c.index) << c.label;
    std::vector<testing::ExpectedFinding> findings;
    if (!c.check.empty()) findings.push_back({"1900_jan.htm", 5, Kind::warning, c.check});
    testing::expect_findings({c.label, files, findings}, testing::check_files(files));
    EXPECT_EQ(first_parent_in_model(files, "1900_jan.htm"), c.model) << c.label;
  }
}

// 1890_kees.htm with its father's page and his mother in plain text, as a
// run reads it when it is written as meant.
const std::map<std::string, PageInIndex> kees_as_meant = {
    {"1890_kees.htm", {0, "1870_piet.htm", "Maria<BR>"}}};

// Each fault of the links and the chart that came with no finding, or one
// that named a changed name or another person: the finding names the
// line, and its advice followed gives the chart that the writer meant.
TEST(ChartCheckTest, TheAdviceGivesWhatTheWriterMeant) {
  const std::vector<AdvisedCase> cases = {
      {"the page's address on this computer",
       family({{"1890_kees.htm", person(link("file:///home/anna/family/1870_piet.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the first parent's link names \"file:///home/anna/family/1870_piet.htm\", which is "
         "no page of this directory: a run takes the whole target, with its address or folders, "
         "for the page's name; write the page's name alone: \"<a href=\"1870_piet.htm\">\""}},
       family({{"1890_kees.htm", person(link("1870_piet.htm"), "Maria")}}),
       kees_as_meant},
      {"a target ending in .html that is no page",
       family({{"1890_kees.htm", person(link("1870_pieter.html"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the first parent's link names \"1870_pieter.html\" (read as \"1870_pieter.htm\", up to "
         "the first \".htm\"), which is no page of this directory; the nearest page name is "
         "\"1870_piet.htm\": correct the link if that page is meant"}},
       family({{"1890_kees.htm", person(link("1870_piet.htm"), "Maria")}}),
       kees_as_meant},
      {"an accent stored as a character of its own in the page's name, not a nearer person",
       family({{"1850_jose\u0301.htm", no_parents},
               {"1850_josef.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jos\u00E9.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the first parent's link names \"1850_jos\u00E9.htm\", which is no page of this "
         "directory; the page \"1850_jose\u0301.htm\" has the same name with its accents stored "
         "another way (in the link U+00E9, against e U+0301 in the page's name), which a "
         "browser and a run take for another name; write the target as the page's name is "
         "stored: \"<a href=\"1850_jose%CC%81.htm\">\""}},
       family({{"1850_jose\u0301.htm", no_parents},
               {"1850_josef.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jose%CC%81.htm"), "Maria")}}),
       {{"1890_kees.htm", {0, "1850_jose\u0301.htm", "Maria<BR>"}}}},
      {"a link to a page whose name holds blanks",
       family({{"1850_jan de vries.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jan%20de%20vries.htm"), "Maria")}}),
       {{"1850_jan de vries.htm", 0, Kind::warning, "this name holds a blank"},
        {"1890_kees.htm", 5, Kind::warning,
         "the first parent's link names \"1850_jan%20de%20vries.htm\" (read as \"1850_jan de "
         "vries.htm\"), which is no page of this directory: no page name holds a blank, since "
         "the listing cuts a name at its last blank (the file \"1850_jan de vries.htm\" is "
         "listed as \"vries.htm\"); rename the file without blanks, such as "
         "\"1850_jan_de_vries.htm\", and write the link so"},
        {"1850_jan de vries.htm", 0, Kind::warning,
         "its page name \"vries.htm\" is the greatest, so the chart starts here"}},
       family({{"1850_jan_de_vries.htm", no_parents},
               {"1890_kees.htm", person(link("1850_jan_de_vries.htm"), "Maria")}}),
       {{"1890_kees.htm", {0, "1850_jan_de_vries.htm", "Maria<BR>"}}}},
      {"the newest person's page without a date label",
       family({{"kees.htm", person(link("1900_jan.htm"), "Trijn")}}),
       {{"kees.htm", 0, Kind::warning,
         "this is the greatest page name, so the chart starts here, though its name has no date "
         "label at its start: a name without one sorts after every name with one, so the chart "
         "does not start at \"1900_jan.htm\", the greatest name with a date label; if this is "
         "the newest person's page, begin its name with a date label, such as the date of "
         "birth; if it is not, rename it so that it sorts before the people's pages, such as "
         "\"0000_kees.htm\""}},
       family({{"1925_kees.htm", person(link("1900_jan.htm"), "Trijn")}}),
       {{"1925_kees.htm", {0, "1900_jan.htm", "Trijn<BR>"}}},
       "1925_kees.htm"},
      {"a page without a date label that is no person's",
       family({{"sources.htm", person("Archives of Dokkum", "Archives of Ee")}}),
       {{"sources.htm", 0, Kind::warning, "though its name has no date label at its start"}},
       family({{"0000_sources.htm", person("Archives of Dokkum", "Archives of Ee")}}),
       {},
       "1900_jan.htm"},
  };
  expect_advice_works(cases);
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
