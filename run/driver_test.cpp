#include "run/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "fakes.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::crlf_lines;
using testing::CurrentDir;
using testing::FakeBatchRunner;
using testing::FakeDirectoryLock;
using testing::FakeWaitHost;
using testing::list_dir;
using testing::MemorySurface;
using testing::read_file;
using testing::TempDir;
using testing::WatchedFileSystem;
using testing::write_file;

const std::vector<std::string>& listing_lines = testing::listing_message_lines();
const std::vector<std::string>& copy_lines = testing::copy_message_lines();

struct DriverRun {
  TempDir dir;
  WatchedFileSystem files;
  TextChannels channels{files};
  std::ostringstream batch_errors;
  // Batches carried out by these instead of the interpreter, by name.
  std::map<std::string, std::function<void()>> carried_out_by;
  FakeBatchRunner batches{[this](const std::string& batch_name) {
                            const auto instead = carried_out_by.find(batch_name);
                            if (instead == carried_out_by.end()) {
                              testing::interpreter_in_this_process(batch_errors)(batch_name);
                            } else {
                              instead->second();
                            }
                          },
                          "in-process interpreter"};
  FakeWaitHost waits;
  MemorySurface window{200, 100};
  std::ostringstream errors;
  FakeDirectoryLock lock;

  int go() {
    CurrentDir here(dir.path());
    RunHost host{channels, files, batches, waits, window, errors, lock};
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
  EXPECT_EQ(run.window.ends,
            std::vector<std::string>{"kinlist: no directory listing was made; the command "
                                     "interpreter started was in-process interpreter"});
  EXPECT_TRUE(run.window.end_failed);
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

TEST(DriverTest, TheEndOfARunThatWorkedSaysHowManyPagesTheIndexLists) {
  struct Case {
    const char* label;
    int pages;
    std::string end;
  };
  const std::vector<Case> cases = {
      {"one page", 1, "index.htm was written: it lists 1 page."},
      {"603 pages", 603,
       "index.htm was written: it lists 601 pages.\n2 pages were left out: the index holds at "
       "most 601 pages."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    for (int i = 0; i < c.pages; ++i)
      write_file(run.dir / ("p" + std::to_string(1000 + i) + ".htm"), "x\n");
    EXPECT_EQ(run.go(), 0);
    EXPECT_EQ(run.window.ends, std::vector<std::string>{c.end});
    EXPECT_FALSE(run.window.end_failed);
    EXPECT_TRUE(run.window.closed);
    EXPECT_EQ(run.errors.str(), "");
  }
}

const std::string lock_wait_line =
    "kinlist: another run of kinlist is working in this directory; waiting for it to end";

struct LockCase {
  const char* label;
  std::vector<LockTry> answers;
  std::vector<std::uint32_t> breaks;  // moments of Ctrl+Break
  int status;
  std::string errors;
  std::string end;  // what the end of the run shows
  bool leftovers_removed;
};

TEST(DriverTest, TheDirectoryIsTakenBeforeAnythingIsWritten) {
  const std::string index_written = "index.htm was written: it lists 1 page.";
  const std::vector<LockCase> cases = {
      {"free at once", {}, {}, 0, "", index_written, true},
      {"busy twice, then free: one message",
       {LockTry::busy, LockTry::busy, LockTry::busy},
       {},
       0,
       lock_wait_line + "\n",
       index_written,
       true},
      {"busy past the bound",
       std::vector<LockTry>(100, LockTry::busy),
       {},
       1,
       lock_wait_line +
           "\nkinlist: the other run in this directory has not ended within 0.25 s; nothing was "
           "changed, try again when it has ended\n",
       "kinlist: the other run in this directory has not ended within 0.25 s; nothing was "
       "changed, try again when it has ended",
       false},
      {"Ctrl+Break while waiting",
       std::vector<LockTry>(100, LockTry::busy),
       {50},
       1,
       lock_wait_line +
           "\nkinlist: stopped while waiting for the other run in this directory; nothing was "
           "changed\n",
       "kinlist: stopped while waiting for the other run in this directory; nothing was changed",
       false},
      {"no lock to be had: the run goes on and says so, and leaves what others may use",
       {LockTry::not_supported},
       {},
       0,
       "kinlist: this directory cannot be locked (Function not implemented); a second kinlist "
       "started here before this one ends would spoil index.htm\n",
       "kinlist: this directory cannot be locked (Function not implemented); a second kinlist "
       "started here before this one ends would spoil index.htm\n" +
           index_written,
       false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "page\n");
    run.lock.lock_answers = c.answers;
    run.lock.wait = 250;
    run.waits.breaks = c.breaks;
    EXPECT_EQ(run.go(), c.status);
    EXPECT_EQ(run.errors.str(), c.errors);
    EXPECT_EQ(run.window.ends, std::vector<std::string>{c.end});
    EXPECT_EQ(run.window.end_failed, c.status != 0);
    EXPECT_EQ(run.files.leftovers_looked_for, c.leftovers_removed);
    EXPECT_TRUE(run.lock.released) << "the lock is let go before the end is shown";
    EXPECT_TRUE(run.window.closed);
    if (c.status != 0) {
      EXPECT_EQ(list_dir(run.dir.path()), std::vector<std::string>{"1900_a.htm"});
      EXPECT_EQ(run.batches.started, std::vector<std::string>{});
      EXPECT_EQ(run.window.completed_lines, std::vector<std::string>{});
    }
    for (const std::uint32_t sleep : run.waits.sleeps) EXPECT_LE(sleep, 20u) << "a try every 20 ms";
  }
}

TEST(DriverTest, ADirectoryThatCannotBeWrittenEndsTheRunBeforeAnyBatch) {
  DriverRun run;
  run.files.unwritable = true;
  EXPECT_THROW(run.go(), RunError);
  EXPECT_EQ(run.batches.started, std::vector<std::string>{});
  EXPECT_EQ(list_dir(run.dir.path()), std::vector<std::string>{});
}

struct BatchEndCase {
  const char* label;
  // Sets up the batches: which hang, are killed or cannot start.
  void (*arrange)(FakeBatchRunner& batches);
  // The copy batch got as far as the first page and a part of the second.
  bool copies_in_part;
  int status;
  std::string errors;
  std::vector<std::string> stopped;
  std::uint32_t clock;  // how long the waits took
  std::vector<std::string> entries;
};

TEST(DriverTest, BatchesThatDoNotFinishAreStoppedAndSaid) {
  const std::string a_whole =
      "<A HREF=\"1900_a.htm\">1900_a.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; "
      "<FONT SIZE=2> + 2 lines info<FONT SIZE=3><BR>";
  const std::string b_whole =
      "<A HREF=\"1950_b.htm\">1950_b.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; "
      "<FONT SIZE=2> + 3 lines info<FONT SIZE=3><BR>";
  const std::string a_bare = "<A HREF=\"1900_a.htm\">1900_a.htm</A><BR>";
  const std::string b_bare = "<A HREF=\"1950_b.htm\">1950_b.htm</A><BR>";
  const std::string copies =
      "; their entries in index.htm lack info marks, and their parents "
      "are missing from the chart\n";
  const std::vector<BatchEndCase> cases = {
      {"all finish", [](FakeBatchRunner&) {}, false, 0, "", {}, 0, {a_whole, b_whole}},
      {"the copy batch hangs: stopped after its wait; the part of a copy is not read",
       [](FakeBatchRunner& b) { b.hanging = {"dir2.bat"}; },
       true,
       1,
       "kinlist: the copy batch had not finished when its wait ended and was stopped: 1 of 2 "
       "pages has no complete working copy; its entry in index.htm lacks an info mark, and its "
       "parents are missing from the chart\n",
       {"dir2.bat"},
       10010,
       {a_whole, b_bare}},
      {"the copy batch is ended by a signal",
       [](FakeBatchRunner& b) { b.killed = {"dir2.bat"}; },
       true,
       1,
       "kinlist: the copy batch was ended by a signal before it had finished: 1 of 2 pages has "
       "no complete working copy; its entry in index.htm lacks an info mark, and its parents are "
       "missing from the chart\n",
       {},
       0,
       {a_whole, b_bare}},
      {"the copy batch cannot be started",
       [](FakeBatchRunner& b) {
         b.not_startable = {{"dir2.bat", "Too many processes"}};
       },
       false,
       1,
       "kinlist: the copy batch could not be started (Too many processes): 2 of 2 pages have no "
       "complete working copy" +
           copies,
       {},
       0,
       {a_bare, b_bare}},
      {"the listing batch hangs: stopped, its listing may be short",
       [](FakeBatchRunner& b) { b.hanging = {"dir.bat"}; },
       false,
       1,
       "kinlist: the listing batch had not finished when its wait ended and was stopped; "
       "index.htm may lack pages\n",
       {"dir.bat"},
       4950,
       {a_whole, b_whole}},
      {"the cleanup batch hangs: waited for, then left to go on",
       [](FakeBatchRunner& b) { b.hanging = {"dir3.bat"}; },
       false,
       0,
       "kinlist: the cleanup batch had not finished when its wait ended; it goes on deleting the "
       "working files\n",
       {},
       10010,
       {a_whole, b_whole}},
  };
  for (const BatchEndCase& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "<b>documents</b>\n1\n2\n<HR>\n");
    write_file(run.dir / "1950_b.htm", "<b>documents</b>\n1\n2\n3\n<HR>\n");
    c.arrange(run.batches);
    if (c.copies_in_part) {
      // The batch got as far as the first page and a part of the second.
      run.carried_out_by["dir2.bat"] = [&run] {
        write_file(run.dir / "temp599", read_file(run.dir / "1900_a.htm"));
        write_file(run.dir / "temp600", "<b>documents</b>\n1\n");
      };
    }
    EXPECT_EQ(run.go(), c.status);
    EXPECT_EQ(run.errors.str(), c.errors);
    EXPECT_EQ(run.batches.stopped, c.stopped);
    EXPECT_EQ(run.waits.clock, c.clock);
    const auto lines = crlf_lines(read_file(run.dir / "index.htm"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 7), c.entries);
    EXPECT_EQ(run.window.end_failed, c.status != 0);
  }
}

TEST(DriverTest, AListingLeftByAnotherRunIsNotReadWhenTheInterpreterCannotStart) {
  DriverRun run;
  write_file(run.dir / "temp", "1 stale.htm\n");
  run.batches.not_startable = {{"dir.bat", "No such file or directory"}};
  EXPECT_EQ(run.go(), 1);
  EXPECT_EQ(run.errors.str(),
            "kinlist: no directory listing was made: the command interpreter \"in-process "
            "interpreter\" could not be started: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(run.dir / "index.htm"));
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
