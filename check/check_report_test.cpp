#include "check/check_report.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

using Kind = Finding::Kind;

TEST(CheckReportTest, FindingLinesInTheFormEditorsRead) {
  struct Case {
    const char* label;
    Finding finding;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a line of a page", {"a.htm", 12, Kind::warning, "text"}, "a.htm:12: warning: text"},
      {"a whole file", {"a.htm", 0, Kind::note, "text"}, "a.htm: note: text"},
      {"the directory", {".", 0, Kind::warning, "text"}, ".: warning: text"},
      {"control bytes in a name shown escaped",
       {"a\nb\tc\rd\x01\x7f.htm", 0, Kind::warning, "t"},
       "a\\nb\\tc\\rd\\x01\\x7F.htm: warning: t"},
      {"bytes above 127 as they are",
       {"\xe9t\xe9.htm", 3, Kind::note, "t"},
       "\xe9t\xe9.htm:3: note: t"},
  };
  for (const Case& test : cases) EXPECT_EQ(finding_line(test.finding), test.line) << test.label;
}

TEST(CheckReportTest, QuotedPageText) {
  EXPECT_EQ(quoted_text("<B>parents</B>"), "\"<B>parents</B>\"");
  EXPECT_EQ(quoted_text(std::string("a\0b", 3)), "\"a\\x00b\"");
  EXPECT_EQ(quoted_text(std::string(61, 'x')), "\"" + std::string(60, 'x') + "...\"");
}

TEST(CheckReportTest, OrderSummaryAndStatus) {
  std::vector<Finding> findings = {
      {".", 0, Kind::warning, "directory"},           {"temp5", 0, Kind::warning, "other file"},
      {"1900_b.htm", 7, Kind::warning, "b line 7"},   {"1900_b.htm", 2, Kind::warning, "b line 2"},
      {"1800_a.htm", 0, Kind::note, "a whole"},       {"1900_b.htm", 0, Kind::note, "b whole"},
      {"kinlist.txt", 4, Kind::warning, "settings"},  {"1900_b.htm", 2, Kind::warning, "b line 2"},
      {"dir3.bat", 0, Kind::warning, "another file"},
  };
  order_findings(findings, {"1900_b.htm", "1800_a.htm"});
  std::vector<std::string> texts;
  for (const Finding& finding : findings) texts.push_back(finding.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"settings", "b whole", "b line 2", "b line 7", "a whole",
                                      "another file", "other file", "directory"}));

  const CheckReport report{findings, 2};
  EXPECT_EQ(warning_count(report), 6);
  EXPECT_EQ(summary_line(report), "2 pages checked, 6 warnings");
  EXPECT_EQ(check_status(report), 1);
  EXPECT_EQ(report_lines(report).back(), "2 pages checked, 6 warnings");
  EXPECT_EQ(report_lines(report).size(), findings.size() + 1);

  const CheckReport notes_only{{{"a.htm", 0, Kind::note, "the chart starts here"}}, 1};
  EXPECT_EQ(summary_line(notes_only), "1 page checked, 0 warnings");
  EXPECT_EQ(check_status(notes_only), 0);
  EXPECT_EQ(summary_line(CheckReport{{{"a.htm", 1, Kind::warning, "w"}}, 0}),
            "0 pages checked, 1 warning");
}

// A finding repeated anywhere among those of its file and line is dropped;
// one of another kind, file or line is not.
TEST(CheckReportTest, RepeatedFindingsDropped) {
  std::vector<Finding> findings = {
      {"a.htm", 3, Kind::warning, "x"}, {"a.htm", 3, Kind::warning, "y"},
      {"a.htm", 3, Kind::warning, "x"}, {"a.htm", 3, Kind::note, "x"},
      {"b.htm", 3, Kind::warning, "x"}, {"a.htm", 4, Kind::warning, "x"},
      {"a.htm", 3, Kind::warning, "y"}, {"b.htm", 3, Kind::warning, "x"},
  };
  order_findings(findings, {"a.htm"});
  EXPECT_EQ(findings, (std::vector<Finding>{{"a.htm", 3, Kind::warning, "x"},
                                            {"a.htm", 3, Kind::warning, "y"},
                                            {"a.htm", 3, Kind::note, "x"},
                                            {"a.htm", 4, Kind::warning, "x"},
                                            {"b.htm", 3, Kind::warning, "x"}}));
}

}  // namespace
}  // namespace kinlist
