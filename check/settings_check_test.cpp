#include "check/settings_check.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"

namespace kinlist {
namespace {

using testing::CheckCase;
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
