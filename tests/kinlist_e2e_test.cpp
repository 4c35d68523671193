// The real kinlist and kinlist-cmd, run in fresh directories.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());

TEST(KinlistRunTest, ADirectoryWithoutPagesTakesWellUnderASecond) {
  TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result = run_kinlist(dir);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines) << "stdout that is no terminal gets the nine lines alone";
  EXPECT_EQ(result.err, "");
  EXPECT_LT(took, 1s);
  wait_for_cleanup(dir, Cleanup::batch_gone);
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"index.htm"});
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm")).size(), 5u + 1 + 689 + 3);
}

TEST(KinlistRunTest, TheExampleFamilyGivesTheReviewedIndex) {
  TempDir dir;
  std::filesystem::copy(source_dir() / "examples" / "family", dir.path());
  const auto pages = snapshot(dir.path());
  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir / "index.htm"),
            read_file(source_dir() / "tests" / "expected" / "family_index.htm"));
  wait_for_cleanup(dir, Cleanup::batch_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  auto after = snapshot(dir.path());
  after.erase("index.htm");
  EXPECT_EQ(after, pages) << "every page is unchanged";
}

TEST(KinlistRunTest, AnInterpreterThatCannotStartLeavesTheOldIndex) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
  write_file(dir / "index.htm", "an old index\r\n");
  const ProcessResult result = run_kinlist(dir, {.env = {{"COMSPEC", "/nonexistent/interpreter"}}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, as_printed(listing_message_lines()));
  EXPECT_EQ(result.err,
            "kinlist: no directory listing was made; the command interpreter started was "
            "/nonexistent/interpreter\n");
  EXPECT_EQ(read_file(dir / "index.htm"), "an old index\r\n");
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "dir.bat", "index.htm"}));
}

TEST(KinlistRunTest, BatchFilesHoldExactlyTheirLines) {
  TempDir dir;
  write_file(dir / "1950_b.htm", "b\n");
  write_file(dir / "1900_a b.htm", "a\n");
  write_file(dir / "SMITH.HTM", "s\n");
  write_file(dir / "oldindex.htm", "o\n");
  // Saves each batch file before the real interpreter runs it.
  write_file(dir / "record.sh",
             "#!/bin/sh\ncp \"$2\" \"saved-$2\"\nexec \"$KINLIST_CMD\" \"$@\"\n");
  std::filesystem::permissions(dir / "record.sh", std::filesystem::perms::owner_all);
  const ProcessResult result =
      run_kinlist(dir, {.env = {{"COMSPEC", (dir / "record.sh").string()}}});
  ASSERT_EQ(result.status, 0) << result.err;
  wait_for_cleanup(dir, Cleanup::batch_gone);
  wait_until([&] { return std::filesystem::exists(dir / "saved-dir3.bat"); });
  EXPECT_EQ(read_file(dir / "saved-dir.bat"), "dir *.htm > temp\r\n");
  EXPECT_EQ(read_file(dir / "saved-dir2.bat"),
            "copy 1950_b.htm temp599\r\n"
            "copy b.htm temp600\r\n");
  EXPECT_EQ(
      read_file(dir / "saved-dir3.bat"),
      "del temp599\r\ndel temp600\r\ndel temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
}

TEST(KinlistRunTest, SixHundredAndFivePagesGive601Entries) {
  TempDir dir;
  for (int i = 0; i < 605; ++i) write_file(dir / ("p" + std::to_string(1000 + i) + ".htm"), "x\n");
  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\n 4 pages were left out: the index holds at most 601 pages.\n"),
            std::string::npos)
      << result.out;
  const auto lines = crlf_lines(read_file(dir / "index.htm"));
  ASSERT_EQ(lines.size(), 5u + 601 + 1 + 689 + 3);
  EXPECT_EQ(lines[5], "<A HREF=\"p1000.htm\">p1000.htm</A><BR>");
  EXPECT_EQ(lines[605], "<A HREF=\"p1600.htm\">p1600.htm</A><BR>");
  wait_for_cleanup(dir, Cleanup::batch_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
}

TEST(KinlistRunTest, ArgumentsAreHelpVersionOrAnError) {
  TempDir dir;
  const ProcessResult help = run_process({kinlist_binary(), "--help"}, {.cwd = dir.path()});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kinlist")) << help.out;
  const ProcessResult version = run_process({kinlist_binary(), "--version"}, {.cwd = dir.path()});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kinlist 1.02\n");
  const ProcessResult wrong = run_process({kinlist_binary(), "-x"}, {.cwd = dir.path()});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{}) << "nothing is touched";
}

TEST(KinlistRunTest, AFailureShowsTheReportAndEndsWithStatusOne) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "a\n");
  std::filesystem::create_directory(dir / "index.htm");
  const ProcessResult result = run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.substr(result.err.find('\n') + 1), "Runtime Error -002\n") << result.err;
  EXPECT_NE(result.err.find("\"index.htm\""), std::string::npos) << result.err;
}

}  // namespace
}  // namespace kinlist::testing
