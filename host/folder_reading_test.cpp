#include "host/folder_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "test_support.h"

namespace kinlist {
namespace {

using testing::TempDir;
using testing::write_file;

TEST(FolderReadingTest, EachEntryWithItsOwnKindLinksNotFollowed) {
  TempDir dir;
  write_file(dir / "page.htm", "12345");
  write_file(dir / ".hidden", "");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("page.htm", dir / "link");
  std::filesystem::create_symlink("folder", dir / "folder-link");
  std::filesystem::create_symlink("nowhere", dir / "dangling");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  std::vector<FolderEntry> entries;
  EXPECT_EQ(read_folder(dir.path().string(), entries), 0);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  EXPECT_EQ(entries, (std::vector<FolderEntry>{{".hidden", EntryKind::regular_file},
                                               {"dangling", EntryKind::symbolic_link},
                                               {"fifo", EntryKind::other},
                                               {"folder", EntryKind::folder},
                                               {"folder-link", EntryKind::symbolic_link},
                                               {"link", EntryKind::symbolic_link},
                                               {"page.htm", EntryKind::regular_file}}))
      << "\".\" and \"..\" are left out";
}

TEST(FolderReadingTest, WhatCannotBeReadGivesTheSystemsNumber) {
  TempDir dir;
  write_file(dir / "file", "x");
  struct Case {
    const char* label;
    std::string folder;
    int error;
  };
  for (const Case& c : {Case{"missing", (dir / "missing").string(), ENOENT},
                        Case{"a file", (dir / "file").string(), ENOTDIR}}) {
    std::vector<FolderEntry> entries;
    EXPECT_EQ(read_folder(c.folder, entries), c.error) << c.label;
    EXPECT_TRUE(entries.empty()) << c.label;
  }
}

TEST(FolderReadingTest, WhatANameLeadsToLinksFollowed) {
  TempDir dir;
  write_file(dir / "page.htm", "12345");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("page.htm", dir / "link");
  std::filesystem::create_symlink("nowhere", dir / "dangling");
  std::filesystem::create_symlink("loop", dir / "loop");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    EntryKind kind;
    std::uint64_t size;
  };
  // A name that leads nowhere is none, with no error to tell: only a name
  // that cannot be looked at (a damaged file system) gives one.
  for (const Case& c :
       {Case{"page.htm", EntryKind::regular_file, 5}, Case{"link", EntryKind::regular_file, 5},
        Case{"folder", EntryKind::folder, 0}, Case{"fifo", EntryKind::other, 0},
        Case{"dangling", EntryKind::none, 0}, Case{"loop", EntryKind::none, 0},
        Case{"missing", EntryKind::none, 0}}) {
    const FollowedEntry followed = followed_entry((dir / c.name).string());
    EXPECT_EQ(followed.kind, c.kind) << c.name;
    EXPECT_EQ(followed.size, c.size) << c.name;
    EXPECT_EQ(followed.error, 0) << c.name;
  }
}

}  // namespace
}  // namespace kinlist
