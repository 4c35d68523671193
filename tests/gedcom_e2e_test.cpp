// kinlist --gedcom as a user runs it: the real program in a copy of the
// example family, its file beside the pages, in another folder, or on
// standard output, and an old file that is not kinlist's.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::crlf_lines;
using testing::read_file;
using testing::run_kinlist_with;
using testing::snapshot;
using testing::TempDir;
using testing::write_file;

const std::string window_lines =
    "\n"
    " The people of every page are written into a GEDCOM file\n"
    " for other genealogy programs: family.ged.\n"
    "\n"
    " family.ged was written: 41 people and 16 families from 22 pages.\n";

TEST(GedcomTest, WritesFamilyGedBesideThePagesAndNothingElseTheSameEachTime) {
  TempDir dir;
  fs::copy(testing::source_dir() / "examples" / "family", dir.path());
  const auto before = snapshot(dir.path());

  const auto first = run_kinlist_with(dir, {"--gedcom"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, window_lines);
  EXPECT_EQ(first.err, "");
  auto after = snapshot(dir.path());
  const std::string file = after["family.ged"];
  after.erase("family.ged");
  EXPECT_EQ(after, before) << "no other file is written or changed";
  EXPECT_EQ(testing::list_dir(dir.path()).size(), before.size() + 1) << "no hidden file is left";
  EXPECT_TRUE(file.starts_with("0 HEAD\r\n1 SOUR KINLIST\r\n"));

  const auto second = run_kinlist_with(dir, {"--gedcom"});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(read_file(dir / "family.ged"), file) << "the same pages give the same bytes";

  const auto to_output = run_kinlist_with(dir, {"--gedcom=-"});
  EXPECT_EQ(to_output.status, 0);
  EXPECT_EQ(to_output.out, file) << "standard output gets the file alone";
  EXPECT_NE(to_output.err.find("The family was written to standard output: 41 people"),
            std::string::npos)
      << to_output.err;
}

// Written into another folder, with -C naming the pages' folder, the file
// leads from where it stands to each page; a folder that is not there is
// an error that writes nothing.
TEST(GedcomTest, AFileInAnotherFolderLinksThePagesFromThere) {
  TempDir dir;
  fs::copy(testing::source_dir() / "examples" / "family", dir / "family");
  fs::create_directory(dir / "export");
  const auto result = run_kinlist_with(dir, {"-C", "family", "--gedcom=../export/tree.ged"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(testing::list_dir(dir / "export"), std::vector<std::string>{"tree.ged"});
  int files = 0;
  for (const std::string& line : crlf_lines(read_file(dir / "export" / "tree.ged"))) {
    if (!line.starts_with("1 FILE ")) continue;
    ++files;
    const std::string path = line.substr(7);
    EXPECT_TRUE(path.starts_with("../family/")) << path;
    EXPECT_TRUE(fs::is_regular_file(dir / "export" / path)) << path;
  }
  EXPECT_EQ(files, 22) << "every page of the folder; leeg.htm, the template, is none";

  const auto missing = run_kinlist_with(dir, {"-C", "family", "--gedcom=../missing/tree.ged"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "kinlist: cannot write \"../missing/tree.ged\": No such file or directory\n"
            "Runtime Error -002\n");
}

TEST(GedcomTest, AFileThatKinlistDidNotWriteIsKeptUnlessReplacementIsAsked) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "<TITLE>Aukje Bakker</TITLE>\r\n<b>parents</b>\r\n<HR>\r\n");
  const std::string theirs = "0 HEAD\r\n1 SOUR GRAMPS\r\n2 VERS 5.1.5\r\n0 TRLR\r\n";
  write_file(dir / "family.ged", theirs);
  const auto kept = run_kinlist_with(dir, {"--gedcom"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.out, "");
  EXPECT_EQ(kept.err,
            "kinlist: family.ged was not written by kinlist (its header names another source), "
            "so it is left as it is; move it away, write the family to another file with "
            "--gedcom=FILE, or replace it with --replace-gedcom\n");
  EXPECT_EQ(read_file(dir / "family.ged"), theirs);

  const auto replaced = run_kinlist_with(dir, {"--gedcom", "--replace-gedcom"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_NE(read_file(dir / "family.ged").find("1 NAME Aukje /Bakker/"), std::string::npos);
  EXPECT_EQ(testing::list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "family.ged"}));
}

}  // namespace
}  // namespace kinlist
