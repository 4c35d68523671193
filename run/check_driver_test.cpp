#include "run/check_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check_fixtures.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::check_files;
using testing::CheckCase;
using testing::expect_findings_of;
using testing::family;
using testing::Files;
using testing::lines;
using testing::shown;
using Kind = Finding::Kind;

// What the driver adds to the findings of the rules: a page it cannot read,
// and the labels of the settings file as the headings the pages are read
// with. The findings of each rule stand beside it, in check/.
TEST(CheckDriverTest, UnreadablePagesAndTheLabelsOfTheSettingsFile) {
  const std::string long_page = "1890_" + std::string(221, 'k') + ".htm";
  const std::vector<CheckCase> cases = {
      {"a page that cannot be read",
       family(),
       {{"1890_kees.htm", 0, Kind::warning, "this page cannot be read ("}},
       {"1890_kees.htm"}},
      {"a page that cannot be looked at, named once",
       family(),
       {{"1890_kees.htm", 0, Kind::warning,
         "this page cannot be looked at (Structure needs cleaning), so it is missing from the "
         "index, the charts and the GEDCOM file"}},
       {},
       {"1890_kees.htm"}},
      {"a page that only the people of the pages read, as its name is too long for the index, "
       "and that cannot be read",
       family(),
       {{long_page, 0, Kind::warning, "this name is 230 bytes long"},
        {long_page, 0, Kind::warning,
         "this page cannot be read (cannot open \"" + long_page +
             "\" for reading: Permission denied), so the charts and the GEDCOM file leave it "
             "out"}},
       {long_page}},
      {"labels from the settings file are the headings looked for",
       family({{"kinlist.txt", lines({"", "", "regels", "ouders"})},
               {"1890_kees.htm", lines({"<b>Ouders</b>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"ouders\" heading"},
        {"1900_jan.htm", 0, Kind::warning, "so the chart is empty"}}},
  };
  expect_findings_of(cases);
}

// The example family shows the rules at work, some of them on purpose: a
// heading with a capital B, a line that begins with another tag, a rule
// with an attribute, an address that holds the end marker, empty lines that
// an info mark counts. Its findings are the reviewed lines of
// tests/expected/family_check.txt, as kinlist --check prints them.
TEST(CheckDriverTest, TheExampleFamilyGivesItsReviewedFindings) {
  Files family_files;
  for (const auto& entry :
       std::filesystem::directory_iterator(testing::source_dir() / "examples" / "family")) {
    family_files[entry.path().filename().string()] = testing::read_file(entry.path());
  }
  const CheckReport report = check_files(family_files);
  std::string printed;
  for (const std::string& line : report_lines(report)) printed += line + "\n";
  EXPECT_EQ(printed,
            testing::read_file(testing::source_dir() / "tests" / "expected" / "family_check.txt"));
  EXPECT_EQ(report.page_count, 22);
}

TEST(CheckDriverTest, LargeAndBinaryPagesEndWithFindings) {
  Files files = family();
  std::string binary;
  for (int byte = 0; byte < 256 * 64; ++byte) binary += static_cast<char>(byte * 7 % 256);
  files["1880_binary.htm"] = binary;
  files["1881_nul.htm"] = std::string("<b>documents</b>\n\0\0\0\n", 21) + std::string(5000, '\0');
  std::string large = "<b>documents</b>\n";
  while (large.size() < 4u * 1024 * 1024) large += "<B>Documents</B> and a line that is counted\n";
  files["1882_large.htm"] = large;
  const CheckReport report = check_files(files);
  EXPECT_EQ(report.page_count, 5);
  const std::string text = shown(report.findings);
  EXPECT_NE(text.find("1881_nul.htm:1: warning: the \"documents\" section opened here"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("1882_large.htm:12: warning: this line and "), std::string::npos) << text;
  for (const std::string& line : report_lines(report)) {
    for (const char byte : line) {
      EXPECT_TRUE(static_cast<unsigned char>(byte) >= 32 && byte != 127)
          << "a control byte in " << line;
    }
  }
}

}  // namespace
}  // namespace kinlist
