#include "host/directory_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace kinlist {
namespace {

using testing::CurrentDir;
using testing::TempDir;
using testing::write_file;

TEST(DirectoryEntriesTest, EachEntryByWhatItsNameLeadsTo) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "12345");
  write_file(dir / ".hidden.htm", "");
  std::filesystem::create_directory(dir / "old.htm");
  std::filesystem::create_symlink("1900_a.htm", dir / "link.htm");
  std::filesystem::create_symlink("nowhere.htm", dir / "dangling.htm");
  ASSERT_EQ(::mkfifo((dir / "fifo.htm").c_str(), 0600), 0);

  const CurrentDir inside(dir.path());
  std::vector<DirectoryEntry> entries = current_directory_entries();
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  using Kind = DirectoryEntry::Kind;
  EXPECT_EQ(entries, (std::vector<DirectoryEntry>{{".hidden.htm", Kind::regular_file, 0},
                                                  {"1900_a.htm", Kind::regular_file, 5},
                                                  {"dangling.htm", Kind::other, 0},
                                                  {"fifo.htm", Kind::other, 0},
                                                  {"link.htm", Kind::regular_file, 5},
                                                  {"old.htm", Kind::directory, 0}}));
}

}  // namespace
}  // namespace kinlist
