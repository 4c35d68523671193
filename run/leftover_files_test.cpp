#include "run/leftover_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinlist {
namespace {

TEST(LeftoverFilesTest, OnlyTheNamesARunMakesAndRemoves) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"temp", true},
      {"temp0", true},
      {"temp7", true},
      {"temp600", true},
      {"temp601", false},
      {"temp007", false},
      {"temp00", false},
      {"temp6000", false},
      {"temp1a", false},
      {"tempo", false},
      {"Temp1", false},
      {"dir.bat", true},
      {"dir2.bat", true},
      {"dir3.bat", true},
      {"dir4.bat", false},
      {"directory.bat", false},
      {".index.htm.kinlist-a8Bx9Q", true},
      {".index.htm.kinlist-", true},
      {".index.htm", false},
      {"index.htm", false},
      {".kinlist-cmd-4711-0", true},
      {".kinlist-cmd", false},
      {"kinlist.txt", false},
      {"1900_temp.htm", false},
  };
  for (const auto& [name, leftover] : cases) EXPECT_EQ(is_run_leftover(name), leftover) << name;
}

}  // namespace
}  // namespace kinlist
