#include "host/posix_directory_lock.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"

namespace kinlist {
namespace {

using testing::CurrentDir;
using testing::list_dir;
using testing::TempDir;

TEST(PosixDirectoryLockTest, OneRunAtATimeHasTheLock) {
  TempDir dir;
  CurrentDir here(dir.path());
  {
    PosixDirectoryLock first;
    PosixDirectoryLock second;
    EXPECT_EQ(first.try_lock(), LockTry::taken);
    EXPECT_EQ(second.try_lock(), LockTry::busy);
    EXPECT_EQ(first.try_lock(), LockTry::taken) << "the holder may ask again";
    EXPECT_GT(first.descriptor(), 2);
  }
  PosixDirectoryLock later;
  EXPECT_EQ(later.try_lock(), LockTry::taken) << "the lock ends with its descriptor";
  later.release();
  PosixDirectoryLock next;
  EXPECT_EQ(next.try_lock(), LockTry::taken) << "released before its end";
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{}) << "no file is made for it";
}

TEST(PosixDirectoryLockTest, TheLockWaitComesFromTheEnvironmentWhenItIsANumber) {
  struct Case {
    const char* label;
    std::vector<const char*> environment;
    std::uint32_t ms;
  };
  const std::vector<Case> cases = {
      {"none", {"PATH=/bin", nullptr}, 30000},
      {"a number", {"KINLIST_LOCK_WAIT_MS=250", nullptr}, 250},
      {"zero", {"KINLIST_LOCK_WAIT_MS=0", nullptr}, 0},
      {"empty", {"KINLIST_LOCK_WAIT_MS=", nullptr}, 30000},
      {"not a number", {"KINLIST_LOCK_WAIT_MS=5s", nullptr}, 30000},
      {"too long a number", {"KINLIST_LOCK_WAIT_MS=99999999999", nullptr}, 30000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lock_wait_from_environment(c.environment.data()), c.ms) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
