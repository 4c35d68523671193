// Runs the real kinlist-cmd, as kinlist starts it, in fresh directories.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist::testing {
namespace {

ProcessResult run_interpreter(const std::vector<std::string>& arguments,
                              const std::filesystem::path& cwd) {
  std::vector<std::string> argv = {interpreter_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessOptions options;
  options.cwd = cwd;
  options.timeout_seconds = 30;
  return run_process(argv, options);
}

// The listing, copy and cleanup batches as kinlist writes them, one after
// the other: at the end only the pages are left, unchanged.
TEST(InterpreterEndToEndTest, RunsTheThreeBatchesOfARun) {
  TempDir dir;
  const std::map<std::string, std::string> pages = {
      {"1850-03-01 Jan Smit.htm", "<html>Jan</html>\r\n"},
      {"1852-11-30 Anna de Vries.htm", std::string("<html>\0Anna\r\n", 13)},
      {"notes.txt", "not a page"},
  };
  for (const auto& [name, bytes] : pages) write_file(dir / name, bytes);

  write_file(dir / "dir.bat", "dir *.htm > temp\r\n");
  ProcessResult listed = run_interpreter({"/c", "dir.bat"}, dir.path());
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string listing = read_file(dir / "temp");
  EXPECT_NE(listing.find(" 1850-03-01 Jan Smit.htm\n"), std::string::npos) << listing;
  EXPECT_LT(listing.find("Jan Smit.htm"), listing.find("Anna de Vries.htm")) << listing;
  EXPECT_EQ(listing.find("notes.txt"), std::string::npos) << listing;

  write_file(
      dir / "dir2.bat",
      "copy 1850-03-01 Jan Smit.htm temp599\r\ncopy 1852-11-30 Anna de Vries.htm temp600\r\n");
  ProcessResult copied = run_interpreter({"/c", "dir2.bat"}, dir.path());
  ASSERT_EQ(copied.status, 0) << copied.err;
  EXPECT_EQ(read_file(dir / "temp599"), pages.at("1850-03-01 Jan Smit.htm"));
  EXPECT_EQ(read_file(dir / "temp600"), pages.at("1852-11-30 Anna de Vries.htm"));

  write_file(dir / "dir3.bat",
             "del temp599\r\ndel temp600\r\ndel temp\r\ndel dir.bat\r\ndel dir2.bat\r\n"
             "del dir3.bat\r\n");
  ProcessResult cleaned = run_interpreter({"/c", "dir3.bat"}, dir.path());
  EXPECT_EQ(cleaned.status, 0) << cleaned.err;
  EXPECT_EQ(cleaned.out, "");
  EXPECT_EQ(cleaned.err, "");
  EXPECT_EQ(snapshot(dir.path()), pages);
}

TEST(InterpreterEndToEndTest, ExitStatusTellsHowTheRunWent) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    int status;
    bool usage_on_stdout;
    bool usage_on_stderr;
    std::string err;  // checked when not empty
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, true, false, ""},
      {"no arguments", {}, 2, false, true, ""},
      {"switch without a batch", {"/c"}, 2, false, true, ""},
      {"unknown switch", {"/k", "dir.bat"}, 2, false, true, ""},
      {"too many arguments", {"/c", "dir.bat", "more"}, 2, false, true, ""},
      {"missing batch file",
       {"/c", "missing.bat"},
       1,
       false,
       false,
       "kinlist-cmd: cannot read the batch file \"missing.bat\": No such file or directory\n"},
      {"a line that fails",
       {"/C", "bad.bat"},
       1,
       false,
       false,
       "bad.bat:1: echo hi: unknown command\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir / "bad.bat", "echo hi\r\n");
    const ProcessResult result = run_interpreter(c.arguments, dir.path());
    EXPECT_EQ(result.status, c.status) << c.label;
    const std::string usage = "Usage: kinlist-cmd /c BATCHFILE";
    EXPECT_EQ(result.out.find(usage) != std::string::npos, c.usage_on_stdout) << c.label;
    EXPECT_EQ(result.err.find(usage) != std::string::npos, c.usage_on_stderr) << c.label;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.label;
    }
    if (c.usage_on_stdout) {
      for (const char* command : {"dir PATTERN > FILE", "copy SOURCE TARGET", "del NAME"}) {
        EXPECT_NE(result.out.find(command), std::string::npos) << command;
      }
    }
  }
}

}  // namespace
}  // namespace kinlist::testing
