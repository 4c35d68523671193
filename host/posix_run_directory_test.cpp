#include "host/posix_run_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "test_support.h"

namespace kinlist {
namespace {

using testing::CurrentDir;
using testing::list_dir;
using testing::TempDir;
using testing::write_file;

TEST(PosixRunDirectoryTest, OneRunAtATimeHasTheLock) {
  TempDir dir;
  CurrentDir here(dir.path());
  {
    PosixRunDirectory first;
    PosixRunDirectory second;
    EXPECT_EQ(first.try_lock(), LockTry::taken);
    EXPECT_EQ(second.try_lock(), LockTry::busy);
    EXPECT_EQ(first.try_lock(), LockTry::taken) << "the holder may ask again";
    EXPECT_GT(first.lock_descriptor(), 2);
  }
  PosixRunDirectory later;
  EXPECT_EQ(later.try_lock(), LockTry::taken) << "the lock ends with its descriptor";
  later.release_lock();
  PosixRunDirectory next;
  EXPECT_EQ(next.try_lock(), LockTry::taken) << "released before its end";
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{}) << "no file is made for it";
}

TEST(PosixRunDirectoryTest, RemovesTheEntriesItIsToldOfButNoDirectory) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("old", "x");
  write_file("mine", "x");
  write_file("target", "x");
  std::filesystem::create_symlink("target", "old-link");
  std::filesystem::create_directory("old-folder");
  ::mkfifo("old-fifo", 0644);
  PosixRunDirectory directory;
  directory.remove_entries([](const std::string& name) { return name.starts_with("old"); });
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"mine", "old-folder", "target"}));
}

TEST(PosixRunDirectoryTest, FileSizesOfRegularFilesOnly) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("page", "12345");
  std::filesystem::create_symlink("page", "link");
  std::filesystem::create_directory("folder");
  PosixRunDirectory directory;
  EXPECT_EQ(directory.file_size("page"), 5);
  EXPECT_EQ(directory.file_size("link"), 5) << "a link counts by what it points to";
  EXPECT_EQ(directory.file_size("folder"), -1);
  EXPECT_EQ(directory.file_size("missing"), -1);
  directory.remove_file("page");
  EXPECT_EQ(directory.file_size("page"), -1);
}

TEST(PosixRunDirectoryTest, TheLockWaitComesFromTheEnvironmentWhenItIsANumber) {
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
