#include "host/error_report.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(ErrorReportTest, NumberFieldHasSignAndThreeDigits) {
  const std::vector<std::pair<int, std::string>> cases = {
      {-2, "-002"}, {62, " 062"}, {-13, "-013"}, {-28, "-028"}, {-12, "-012"},
      {22, " 022"}, {24, " 024"}, {21, " 021"},  {0, " 000"},   {999, " 999"}};
  for (const auto& [number, field] : cases) EXPECT_EQ(error_number_field(number), field) << number;
}

TEST(ErrorReportTest, ReportSaysWhatFailedThenTheNumber) {
  const RunError error(-2, "cannot open \"kinlist.txt\" for reading: Permission denied");
  EXPECT_EQ(error_report_text(error),
            "kinlist: cannot open \"kinlist.txt\" for reading: Permission denied\n"
            "Runtime Error -002");
}

}  // namespace
}  // namespace kinlist
