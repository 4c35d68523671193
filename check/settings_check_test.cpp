#include "check/settings_check.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"

namespace kinlist {
namespace {

using testing::AdvisedCase;
using testing::CheckCase;
using testing::expect_advice_works;
using testing::expect_findings_of;
using testing::family;
using testing::lines;
using Kind = Finding::Kind;

TEST(SettingsCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<CheckCase> cases = {
      {"a settings file of ten lines",
       family({{"kinlist.txt",
                lines({"Title", "", "lines info", "parents", "", "", "residence and occupations",
                       "documents", "quarter schedule", "more"})}}),
       {{"kinlist.txt", 10, Kind::warning, "is ignored, as is every line after it"}}},
      {"a settings file that ends in empty lines",
       family({{"kinlist.txt",
                lines({"Title", "", "lines info", "parents", "married with", "children",
                       "residence and occupations", "documents", "quarter schedule", "", ""})}}),
       {}},
      {"a settings line longer than a run reads as one",
       family({{"kinlist.txt", lines({std::string(300, 't'), "sub", "lines info"})}}),
       {{"kinlist.txt", 1, Kind::warning,
         "this line is 300 bytes long, which with its line end is more than the 261 bytes a run "
         "reads as one line, so its "
         "rest becomes label 2 (the subtitle), and labels 3 to 9"},
        {"1900_jan.htm", 0, Kind::warning, "so the chart is empty"}}},
      {"a settings line with a carriage return inside",
       family({{"kinlist.txt", "Title\rsub\r\n"}}),
       {{"kinlist.txt", 1, Kind::warning,
         "holds a carriage return that does not end it, so label 1 (the title) is "
         "\"Title\\rsub\""}}},
      {"an empty parents label",
       family({{"kinlist.txt", lines({"", "", "lines info", ""})}}),
       {{"kinlist.txt", 4, Kind::warning,
         "this line is empty, so label 4 (the parents heading) is empty"}}},
      {"a settings file that cannot be read",
       family(),
       {{"kinlist.txt", 0, Kind::warning, "a run cannot read this file"}},
       {"kinlist.txt"}},
  };
  expect_findings_of(cases);
}

// A heading label with a blank at its end: the settings file is the fault,
// not the page the chart starts from.
TEST(SettingsCheckTest, TheAdviceGivesWhatTheWriterMeant) {
  const std::vector<AdvisedCase> cases = {
      {"a parents label with a blank at its end",
       family({{"kinlist.txt", lines({"", "", "lines info", "parents "})}}),
       {{"kinlist.txt", 4, Kind::warning,
         "this line ends in a blank, so label 4 (the parents heading) is \"parents \", blanks "
         "included, and no page holds \"<b>parents \", while 1 page holds \"<b>parents\" without "
         "them; remove the blanks at the end of this line"},
        {"1900_jan.htm", 0, Kind::warning,
         "this is the greatest page name, so the chart starts here, but its parents heading is "
         "not read, as it stands without the blanks that kinlist.txt gives the label, so the "
         "chart is empty; see the warning about kinlist.txt"}},
       family({{"kinlist.txt", lines({"", "", "lines info", "parents"})}}),
       {{"1900_jan.htm", {0, "1870_piet.htm", "Maria Kamp, no page known<BR>"}}}},
      {"a documents label with a blank at its start",
       family({{"kinlist.txt", lines({"", "", "lines info", "parents", "married with", "children",
                                      "residence and occupations", " documents"})},
               {"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR>"})}}),
       {{"kinlist.txt", 8, Kind::warning,
         "this line begins with a blank, so label 8 (the documents heading) is \" documents\""}},
       family({{"kinlist.txt", lines({"", "", "lines info", "parents", "married with", "children",
                                      "residence and occupations", "documents"})},
               {"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", {1, "", ""}}}},
  };
  expect_advice_works(cases);
}

// Applying the fix that a finding names makes it go away.
TEST(SettingsCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the settings line shortened",
       family({{"kinlist.txt", lines({std::string(259, 't'), "sub", "lines info"})}}),
       {}},
  };
  expect_findings_of(cases);
}

}  // namespace
}  // namespace kinlist
