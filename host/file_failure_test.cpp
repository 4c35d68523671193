#include "host/file_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace kinlist {
namespace {

TEST(FileFailureTest, SaysWhatFailedOnWhichNameAndAFullDiskHasItsOwnNumber) {
  struct Case {
    const char* label;
    int number;
    int system_error;
    int reported;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"its own number", error_number::io_error, EIO, error_number::io_error,
       "cannot remove \"kinlist-charts/a.htm\": Input/output error"},
      {"a full disk", error_number::cannot_open, ENOSPC, error_number::disk_full,
       "cannot remove \"kinlist-charts/a.htm\": No space left on device"},
      {"a full quota", error_number::io_error, EDQUOT, error_number::disk_full,
       "cannot remove \"kinlist-charts/a.htm\": Disk quota exceeded"},
  };
  for (const Case& c : cases) {
    const RunError error = file_failure(c.number, "remove", "kinlist-charts/a.htm", c.system_error);
    EXPECT_EQ(error.number(), c.reported) << c.label;
    EXPECT_EQ(error.what(), c.text) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
