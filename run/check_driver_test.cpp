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
using testing::expect_findings;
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
  const std::vector<CheckCase> cases = {
      {"a page that cannot be read",
       family(),
       {{"1890_kees.htm", 0, Kind::warning, "this page cannot be read ("}},
       {"1890_kees.htm"}},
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
// with an attribute, an address that holds the end marker. Its findings are
// the reviewed list below; its other pages give none.
TEST(CheckDriverTest, TheExampleFamilyGivesItsReviewedFindings) {
  Files family_files;
  for (const auto& entry :
       std::filesystem::directory_iterator(testing::source_dir() / "examples" / "family")) {
    family_files[entry.path().filename().string()] = testing::read_file(entry.path());
  }
  const CheckCase example = {
      "the example family",
      family_files,
      {{"1779-10-03_wiebe_de_vries.htm", 12, Kind::warning, "\"1748-05-19_douwe_wiebes.htm\""},
       {"1779-10-03_wiebe_de_vries.htm", 25, Kind::warning, "\"<B>residence and occupations</B>\""},
       {"1779-10-03_wiebe_de_vries.htm", 31, Kind::warning, "\"<B>documents</B>\""},
       {"1811-12-02_jacob_visser.htm", 0, Kind::note, "this page stands twice in the chart"},
       {"1811-12-02_jacob_visser.htm", 9, Kind::warning, "\"1786-04-15_marten_visser.htm\""},
       {"1811-12-02_jacob_visser.htm", 26, Kind::warning, "\"<hr size=1>\" does not close"},
       {"1811_antje_hoekstra.htm", 11, Kind::warning, "\"1783-08-01_ate_hoekstra.htm\""},
       {"1815-06-09_maaike_smit.htm", 0, Kind::note, "this page stands twice in the chart"},
       {"1815-06-09_maaike_smit.htm", 12, Kind::warning, "\"1789-03-30_harm_smit.htm\""},
       {"1815-06-09_maaike_smit.htm", 14, Kind::warning, "begins with \"<BR>\" before the link"},
       {"1838-01-20_willem_mulder.htm", 11, Kind::warning, "begins with \"<i>\" before the link"},
       {"1838-01-20_willem_mulder.htm", 13, Kind::warning, "\"1809-10-14_neeltje_dijkstra.htm\""},
       {"1845-02-19_gerrit_bos.htm", 11, Kind::warning, "\"1817-06-12_hendrik_bos.htm\""},
       {"1873-02-11_hendrikje_bos.htm", 23, Kind::warning, "holds \"/html\""},
       {"1924-01-09_pieter_de_vries.htm", 26, Kind::warning, "still open at the end of the page"},
       {"1926-08-19_anna_de_vries.htm", 0, Kind::note, "so the chart starts here"}},
  };
  const CheckReport report = check_files(example.files);
  expect_findings(example, report);
  EXPECT_EQ(report.page_count, 22);
  EXPECT_EQ(summary_line(report), "22 pages checked, 13 warnings");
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
