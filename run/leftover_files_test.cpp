#include "run/leftover_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "pages/working_files.h"

namespace kinlist {
namespace {

TEST(LeftoverFilesTest, TheRunsOwnNamesAndItsHiddenTemporaries) {
  struct Case {
    const char* name;
    bool working_copy;
    bool working_file;
    bool leftover;
    std::optional<long> writer = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"temp", false, true, false},
      {"temp0", true, true, false},
      {"temp7", true, true, false},
      {"temp600", true, true, false},
      {"temp601", false, false, false},
      {"temp007", false, false, false},
      {"temp00", false, false, false},
      {"temp6000", false, false, false},
      {"temp1a", false, false, false},
      {"tempo", false, false, false},
      {"Temp1", false, false, false},
      {"dir.bat", false, true, false},
      {"dir2.bat", false, true, false},
      {"dir3.bat", false, true, false},
      {"dir4.bat", false, false, false},
      {"directory.bat", false, false, false},
      {".index.htm.kinlist-a8Bx9Q", false, false, true},
      {".index.htm.kinlist-4711-a8Bx9Q", false, false, true, 4711},
      {".index.htm.kinlist-", false, false, true},
      {".index.htm", false, false, false},
      {"index.htm", false, false, false},
      {".family.ged.kinlist-Qw3rTy", false, false, true},
      {".family.ged.kinlist-815-Qw3rTy", false, false, true, 815},
      {".family.ged.kinlist-8a5-Qw3rTy", false, false, true},
      {".family.ged.kinlist--Qw3rTy", false, false, true},
      {"family.ged", false, false, false},
      {".kinlist-cmd-4711-0", false, false, true, 4711},
      {".kinlist-cmd", false, false, false},
      {"kinlist.txt", false, false, false},
      {"1900_temp.htm", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_working_copy_name(c.name), c.working_copy);
    EXPECT_EQ(is_working_file_name(c.name), c.working_file);
    EXPECT_EQ(is_run_leftover(c.name), c.leftover);
    EXPECT_EQ(leftover_writer(c.name), c.writer);
  }
}

TEST(LeftoverFilesTest, TheHiddenFoldersOfTheCharts) {
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {".kinlist-charts-4711", true}, {".kinlist-charts-4711-old", true},
      {".kinlist-charts-", false},    {".kinlist-charts--old", false},
      {".kinlist-charts-47a", false}, {".kinlist-charts-4711-older", false},
      {"kinlist-charts", false},      {".kinlist-charts-4711-old-old", false},
      {".kinlist-cmd-4711-0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_chart_leftover(c.name), c.leftover) << c.name;
}

}  // namespace
}  // namespace kinlist
