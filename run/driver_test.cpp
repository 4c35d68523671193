#include "run/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fakes.h"
#include "host/posix_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::crlf_lines;
using testing::CurrentDir;
using testing::FakeBatchRunner;
using testing::FakeRunDirectory;
using testing::FakeWaitHost;
using testing::list_dir;
using testing::MemorySurface;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

const std::vector<std::string>& listing_lines = testing::listing_message_lines();
const std::vector<std::string>& copy_lines = testing::copy_message_lines();

struct DriverRun {
  TempDir dir;
  PosixFileSystem files;
  TextChannels channels{files};
  std::ostringstream batch_errors;
  FakeBatchRunner batches{testing::interpreter_in_this_process(batch_errors),
                          "in-process interpreter"};
  FakeWaitHost waits;
  MemorySurface window{200, 100};
  std::ostringstream errors;
  FakeRunDirectory directory;

  int go() {
    CurrentDir here(dir.path());
    RunHost host{channels, batches, waits, window, errors, directory};
    return run_kinlist(host);
  }
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DriverTest, ADirectoryWithoutPagesGetsAnIndexWithAnEmptyChart) {
  DriverRun run;
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(run.window.title, "KINLIST - *.htm > index.htm     v. 1.02          by Ulverstam");
  EXPECT_EQ(run.window.completed_lines, joined(listing_lines, copy_lines));
  EXPECT_TRUE(run.window.closed);
  EXPECT_EQ(run.batches.started, (std::vector<std::string>{"dir.bat", "dir2.bat", "dir3.bat"}));
  EXPECT_EQ(run.waits.clock, 0u) << "both waits end as soon as their batch has ended";
  EXPECT_EQ(list_dir(run.dir.path()), std::vector<std::string>{"index.htm"});
  const auto lines = crlf_lines(read_file(run.dir / "index.htm"));
  EXPECT_EQ(lines.size(), 5u + 1 + 689 + 3);
  EXPECT_EQ(lines[5], "<HR>");
  EXPECT_EQ(lines[6], "quarter schedule <BR>");
  EXPECT_EQ(lines.back(), "</HTML>");
}

TEST(DriverTest, BatchFilesHoldTheirExactLines) {
  DriverRun run;
  write_file(run.dir / "1950_b.htm", "<b>documents</b>\nbirth\n<HR>\n");
  write_file(run.dir / "1900_a.htm", "plain\n");
  run.batches.skipped = {"dir3.bat"};
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(read_file(run.dir / "dir.bat"), "dir *.htm > temp\r\n");
  EXPECT_EQ(read_file(run.dir / "dir2.bat"),
            "copy 1900_a.htm temp599\r\ncopy 1950_b.htm temp600\r\n");
  EXPECT_EQ(
      read_file(run.dir / "dir3.bat"),
      "del temp599\r\ndel temp600\r\ndel temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  const auto lines = crlf_lines(read_file(run.dir / "index.htm"));
  EXPECT_EQ(lines[5], "<A HREF=\"1900_a.htm\">1900_a.htm</A><BR>");
  EXPECT_EQ(
      lines[6],
      "<A HREF=\"1950_b.htm\">1950_b.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 1 lines "
      "info<FONT SIZE=3><BR>");
  EXPECT_EQ(read_file(run.dir / "temp600"), "<b>documents</b>\nbirth\n<HR>\n");
}

TEST(DriverTest, NoListingEndsTheRunWithAMessageAndTouchesNothing) {
  DriverRun run;
  write_file(run.dir / "index.htm", "the old index");
  write_file(run.dir / "a.htm", "page");
  run.batches.skipped = {"dir.bat"};
  EXPECT_EQ(run.go(), 1);
  EXPECT_EQ(run.errors.str(),
            "kinlist: no directory listing was made; the command interpreter started was "
            "in-process interpreter\n");
  EXPECT_EQ(run.window.completed_lines, listing_lines);
  EXPECT_TRUE(run.window.closed);
  EXPECT_EQ(read_file(run.dir / "index.htm"), "the old index");
  EXPECT_EQ(list_dir(run.dir.path()), (std::vector<std::string>{"a.htm", "dir.bat", "index.htm"}));
  EXPECT_EQ(run.waits.clock, 0u);
}

TEST(DriverTest, MoreThan601PagesAddOneWindowLine) {
  DriverRun run;
  std::string listing;
  for (int i = 0; i < 603; ++i) listing += "1 p" + std::to_string(1000 + i) + ".htm\n";
  write_file(run.dir / "temp", listing);
  run.batches.skipped = {"dir.bat", "dir2.bat", "dir3.bat"};
  EXPECT_EQ(run.go(), 0);
  auto expected = listing_lines;
  expected.push_back(" 2 pages were left out: the index holds at most 601 pages.");
  EXPECT_EQ(run.window.completed_lines, joined(expected, copy_lines));
  EXPECT_EQ(crlf_lines(read_file(run.dir / "index.htm")).size(), 5u + 601 + 1 + 689 + 3);
}

TEST(DriverTest, AFailingPrimitiveEndsTheRunWithItsNumber) {
  DriverRun run;
  std::filesystem::create_directory(run.dir / "index.htm");
  try {
    run.go();
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -2);
  }
  EXPECT_TRUE(run.channels.is_open(1)) << "the listing is still open; main closes every channel";
  run.channels.close_all_channels();
}

}  // namespace
}  // namespace kinlist
