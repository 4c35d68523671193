#include "host/folder_paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist {
namespace {

TEST(FolderPathsTest, TheWayFromOneFolderToAnother) {
  struct Case {
    const char* label;
    const char* from;
    const char* to;
    const char* way;
  };
  const std::vector<Case> cases = {
      {"the same folder", "/home/ann/family", "/home/ann/family", ""},
      {"a folder below", "/home/ann", "/home/ann/family", "family/"},
      {"two folders below", "/home", "/home/ann/family", "ann/family/"},
      {"a folder beside", "/home/ann/export", "/home/ann/family", "../family/"},
      {"a folder above", "/home/ann/family/export", "/home/ann/family", "../"},
      {"from the root", "/", "/home/ann", "home/ann/"},
      {"to the root", "/home/ann", "/", "../../"},
      {"names that begin alike", "/home/ann/fam", "/home/ann/family", "../family/"},
      {"far apart", "/media/usb/gedcom", "/home/ann/family", "../../../home/ann/family/"},
      {"blanks and odd bytes stay", "/tmp/a b", "/tmp/caf\xC3\xA9 #1", "../caf\xC3\xA9 #1/"},
  };
  for (const Case& c : cases) EXPECT_EQ(path_between_folders(c.from, c.to), c.way) << c.label;
}

TEST(FolderPathsTest, RealPathsResolveLinksAndDots) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "real" / "family");
  std::filesystem::create_directory_symlink("real", dir / "link");
  int error = 0;
  const auto real = real_folder_path((dir / "real").string(), error);
  ASSERT_TRUE(real);
  EXPECT_EQ(real_folder_path((dir / "link" / "family" / "..").string(), error), real);
  EXPECT_EQ(real_folder_path((dir / "missing").string(), error), std::nullopt);
  EXPECT_EQ(error, ENOENT);
}

// The folder that writing a name reaches: a link is followed to its end,
// relative to the link's own folder, and one that leads nowhere yet leads
// to the file that writing makes.
TEST(FolderPathsTest, TheFolderThatAFileIsWrittenIn) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "family");
  std::filesystem::create_directories(dir / "export");
  std::filesystem::create_symlink("../export/family.ged", dir / "family" / "relative.ged");
  std::filesystem::create_symlink(dir / "export" / "family.ged", dir / "family" / "absolute.ged");
  std::filesystem::create_symlink("relative.ged", dir / "family" / "chained.ged");
  std::filesystem::create_symlink("loop.ged", dir / "family" / "loop.ged");
  int error = 0;
  const auto family = real_folder_path((dir / "family").string(), error);
  const auto exported = real_folder_path((dir / "export").string(), error);
  ASSERT_TRUE(family && exported);
  struct Case {
    const char* name;
    std::optional<std::string> folder;
  };
  const std::vector<Case> cases = {
      {"new.ged", family},       {"relative.ged", exported},           {"absolute.ged", exported},
      {"chained.ged", exported}, {"../family/relative.ged", exported},
  };
  testing::CurrentDir here(dir / "family");
  for (const Case& c : cases) EXPECT_EQ(real_folder_of_file(c.name, error), c.folder) << c.name;
  EXPECT_EQ(real_folder_of_file("loop.ged", error), std::nullopt);
  EXPECT_EQ(error, ELOOP);
  EXPECT_EQ(real_folder_of_file("../missing/family.ged", error), std::nullopt);
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace kinlist
