#include "check/page_check.h"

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

TEST(PageCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<CheckCase> cases = {
      // Headings.
      {"a capital B in the heading's tag",
       family(
           {{"1890_kees.htm", lines({"<B>parents</B>", link("1870_piet.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"<B>parents</B>\" is not read as the \"parents\" heading; write \"<b>parents\""}}},
      {"the label in another letter case, after a blank",
       family({{"1890_kees.htm", lines({"<b> Parents</b>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "\"<b> Parents</b>\" is not read as"}}},
      {"a documents heading with a capital B",
       family({{"1890_kees.htm", lines({"<B>documents</B>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"documents\" heading"}}},
      {"the capture starts at the wife's parents",
       family({{"1890_kees.htm",
                lines({"<B>parents</B>", link("1870_piet.htm"), "<BR>", "<HR>",
                       "<b>parents-in-law</b>", link("1850_klaas.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"parents\" heading"},
        {"1890_kees.htm", 5, Kind::warning,
         "the parents are taken from \"<b>parents-in-law</b>\" here, since the heading on line 1"},
        {"1890_kees.htm", 6, Kind::warning, "names \"1850_klaas.htm\", which is no page"}}},
      {"a heading whose label goes on with a hyphen",
       family({{"1890_kees.htm", lines({"<b>parents-in-law</b>", "Klaas", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"<b>parents\" directly followed by \"-in-law\" still counts"}}},

      // The capture.
      {"a parents section closed at once",
       family({{"1890_kees.htm", lines({"<b>parents</b>", "<HR>", "<b>parents of his wife</b>",
                                        link("1870_piet.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "closed at once by the rule on line 2 and takes no line, so the parents are taken from "
         "the heading on line 3"},
        {"1890_kees.htm", 3, Kind::warning, "since the section on line 1 takes no line"}}},
      {"one parent a line",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm") + "<BR>",
                                        link("1872_anna.htm") + "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "read into the first parent, together with the link on line 2"}}},
      {"a parent's line longer than a run reads as one",
       family({{"1890_kees.htm",
                lines({"<b>parents</b>", link("1870_piet.htm") + std::string(280, 'x'), "<BR>",
                       "Maria", "<HR>"})}}),
       {{"1890_kees.htm", 2, Kind::warning, "a run reads as one line, so it reads it as 2 lines"}}},

      // Sections.
      {"a documents section open at the end of the page",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "a letter"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "the \"documents\" section opened here is still open at the end of the page, line 3, "
         "so its info mark counts 2 lines"}}},
      {"a residence section open at the closing tag",
       family({{"1890_kees.htm",
                lines({"<b>residence and occupations</b>", "Dokkum", "</BODY>", "</HTML>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "still open at the \"/HTML\" line 4, so its info mark counts 2 lines"}}},
      {"a parents section open at the end of the page",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm"), "<BR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "the \"parents\" section opened here is still open at the end of the page, line 3"}}},
      {"rules that do not close a section",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<hr />", "<HR size=2>",
                                        "<HR>", "<hr />"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "\"<hr />\" does not close the \"documents\" section opened on line 1"},
        {"1890_kees.htm", 4, Kind::warning, "\"<HR size=2>\" does not close"}}},
      {"an address that holds the end marker",
       family({{"1890_kees.htm",
                lines({"<b>documents</b>", "<a href=\"http://example.org/html/x.htm\">x</a>",
                       "a record", "<HR>"})}}),
       {{"1890_kees.htm", 2, Kind::warning,
         "\"http://example.org/html/x.htm\" holds \"/html\", which a run takes for the end of the "
         "page, so no line after this one is read (the \"documents\" section opened on line 1 "
         "stops there, counting 0 lines)"}}},
  };
  expect_findings_of(cases);
}

// Applying the fix that a finding names makes it go away.
TEST(PageCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the heading written as said",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm"), "<BR>", "<HR>",
                                        "<b>parents-in-law</b>", "Klaas", "<BR>", "<HR>"})}}),
       {}},
      {"a line break after each link",
       family({{"1890_kees.htm", person(link("1870_piet.htm"), link("1872_anna.htm"))},
               {"1872_anna.htm", no_parents}}),
       {}},
      {"the section ended with a rule",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR>"})}}),
       {}},
  };
  expect_findings_of(cases);
}

}  // namespace
}  // namespace kinlist
