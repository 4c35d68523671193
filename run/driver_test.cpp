#include "run/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "fakes.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "host/text_output.h"
#include "run/chart_folder.h"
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
  MemoryTextOutput errors;
  FakeDirectoryLock lock;

  int go(const RunRequest& request = {}) {
    CurrentDir here(dir.path());
    RunHost host{channels, files, batches, waits, window, errors, lock};
    return run_kinlist(host, request);
  }
};

using testing::earlier_index;
using testing::index_written_line;

const std::string no_pages_end =
    "index.htm was written, but this folder holds no pages, so it lists none: a page is a file "
    "whose name ends in \".htm\". Is this the folder of your family pages?";

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DriverTest, ADirectoryWithoutPagesGetsAnIndexWithAnEmptyChartAndAWarning) {
  DriverRun run;
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(run.errors.text(), "kinlist: " + no_pages_end + "\n");
  EXPECT_EQ(run.window.ends, std::vector<std::string>{no_pages_end});
  EXPECT_EQ(run.window.how_ended, RunEnd::warning);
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
  write_file(run.dir / "index.htm", earlier_index());
  write_file(run.dir / "a.htm", "page");
  run.batches.skipped = {"dir.bat"};
  EXPECT_EQ(run.go(), 1);
  EXPECT_EQ(run.errors.text(),
            "kinlist: no directory listing was made; the command interpreter started was "
            "in-process interpreter\n");
  EXPECT_EQ(run.window.completed_lines, listing_lines);
  EXPECT_EQ(run.window.ends,
            std::vector<std::string>{"kinlist: no directory listing was made; the command "
                                     "interpreter started was in-process interpreter"});
  EXPECT_EQ(run.window.how_ended, RunEnd::failed);
  EXPECT_TRUE(run.window.closed);
  EXPECT_EQ(read_file(run.dir / "index.htm"), earlier_index());
  EXPECT_EQ(list_dir(run.dir.path()), (std::vector<std::string>{"a.htm", "index.htm"}))
      << "nor is the listing batch left behind";
  EXPECT_EQ(run.waits.clock, 0u);
}

TEST(DriverTest, AListingBatchStoppedBeforeItListedThePagesLeavesTheIndexAndSaysToRunAgain) {
  for (const bool index_stands : {false, true}) {
    SCOPED_TRACE(index_stands ? "an index stands" : "no index");
    DriverRun run;
    write_file(run.dir / "a.htm", "page");
    if (index_stands) write_file(run.dir / "index.htm", earlier_index());
    run.batches.skipped = {"dir.bat"};
    run.batches.hanging = {"dir.bat"};
    run.waits.breaks = {1000};
    EXPECT_EQ(run.go(), 1);
    EXPECT_EQ(run.errors.text(),
              std::string("kinlist: the listing batch had not finished when Ctrl+C or Ctrl+Break "
                          "ended its wait, and was stopped before it had listed the pages, so ") +
                  (index_stands ? "index.htm was left as it was" : "no index.htm was written") +
                  "; run kinlist again\n");
    EXPECT_EQ(run.waits.clock, 1000u);
    EXPECT_EQ(run.window.how_ended, RunEnd::failed);
    // The listing batch is removed with what it may have begun.
    const std::vector<std::string> left = {"a.htm", "index.htm"};
    EXPECT_EQ(list_dir(run.dir.path()),
              index_stands ? left : std::vector<std::string>(left.begin(), left.end() - 1));
  }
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
  EXPECT_EQ(run.errors.text(), index_written_line(601));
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
    EXPECT_EQ(run.window.how_ended, RunEnd::done);
    EXPECT_TRUE(run.window.closed);
    EXPECT_EQ(run.errors.text(), index_written_line(std::min(c.pages, 601)))
        << "standard error ends as the box does";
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
      {"free at once", {}, {}, 0, index_written_line(1), index_written, true},
      {"busy twice, then free: one message",
       {LockTry::busy, LockTry::busy, LockTry::busy},
       {},
       0,
       lock_wait_line + "\n" + index_written_line(1),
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
       "started here before this one ends would spoil index.htm\n" +
           index_written_line(1),
       "kinlist: this directory cannot be locked (Function not implemented); a second kinlist "
       "started here before this one ends would spoil index.htm\n" +
           index_written,
       false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "page\n");
    // The hidden part of an index that another run may be writing.
    const auto leftover = run.dir / ".index.htm.kinlist-other";
    write_file(leftover, "");
    run.lock.lock_answers = c.answers;
    run.lock.wait = 250;
    run.waits.breaks = c.breaks;
    EXPECT_EQ(run.go(), c.status);
    EXPECT_EQ(run.errors.text(), c.errors);
    EXPECT_EQ(run.window.ends, std::vector<std::string>{c.end});
    EXPECT_EQ(run.window.how_ended, c.status != 0 ? RunEnd::failed : RunEnd::done);
    EXPECT_EQ(!std::filesystem::exists(leftover), c.leftovers_removed);
    EXPECT_TRUE(run.lock.released) << "the lock is let go before the end is shown";
    EXPECT_TRUE(run.window.closed);
    if (c.status != 0) {
      EXPECT_EQ(list_dir(run.dir.path()),
                (std::vector<std::string>{".index.htm.kinlist-other", "1900_a.htm"}));
      EXPECT_EQ(run.batches.started, std::vector<std::string>{});
      EXPECT_EQ(run.window.completed_lines, std::vector<std::string>{});
    }
    for (const std::uint32_t sleep : run.waits.sleeps) EXPECT_LE(sleep, 20u) << "a try every 20 ms";
  }
}

// A directory that cannot be written, or that can be entered but not
// listed (so that neither its pages nor its lock can be had): the reason,
// before anything is written or locked.
TEST(DriverTest, ADirectoryThatCannotBeWrittenOrListedEndsTheRunBeforeAnyBatch) {
  struct Case {
    const char* label;
    void (*make)(WatchedFileSystem& files);
    std::string what;
    int lock_tries;
  };
  const std::vector<Case> cases = {
      {"not to be written", [](WatchedFileSystem& f) { f.unwritable = true; },
       "cannot write into the directory", 1},
      {"not to be listed", [](WatchedFileSystem& f) { f.unlistable = true; },
       "cannot list the directory", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    c.make(run.files);
    try {
      run.go();
      ADD_FAILURE() << "nothing raised";
    } catch (const RunError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.what)) << error.what();
      EXPECT_TRUE(std::string(error.what()).ends_with(": Permission denied")) << error.what();
    }
    EXPECT_EQ(run.lock.tries, c.lock_tries);
    EXPECT_EQ(run.batches.started, std::vector<std::string>{});
    EXPECT_EQ(list_dir(run.dir.path()), std::vector<std::string>{});
  }
}

struct BatchEndCase {
  const char* label;
  // Sets up the batches: which hang, are killed or cannot start.
  void (*arrange)(FakeBatchRunner& batches);
  // What the copy batch made of the second page, when it got as far as the
  // first page only: nothing, or a part of it; null: the batch copies all.
  const char* copy_of_second;
  std::vector<std::uint32_t> breaks;  // moments of Ctrl+Break
  int status;
  std::string said;  // on standard error before its last line
  // What the index lacks, in the words of the last line; empty for a
  // whole one.
  std::string lacks;
  std::vector<std::string> stopped;
  std::uint32_t clock;               // how long the waits took
  std::vector<std::string> entries;  // of the index written where none stood
};

// Each case runs in a directory without an index, where the index is
// written even when it lacks something, and in one with an index of
// kinlist's, which an index that lacks something does not replace.
TEST(DriverTest, BatchesThatDoNotFinishAreStoppedAndSaidAndAnIndexThatStandsIsKept) {
  const std::string a_whole =
      "<A HREF=\"1900_a.htm\">1900_a.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; "
      "<FONT SIZE=2> + 2 lines info<FONT SIZE=3><BR>";
  const std::string b_whole =
      "<A HREF=\"1950_b.htm\">1950_b.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; "
      "<FONT SIZE=2> + 3 lines info<FONT SIZE=3><BR>";
  const std::string a_bare = "<A HREF=\"1900_a.htm\">1900_a.htm</A><BR>";
  const std::string b_bare = "<A HREF=\"1950_b.htm\">1950_b.htm</A><BR>";
  const std::string one_copy = "the info marks and parents of 1 page without a whole working copy";
  const char* in_part = "<b>documents</b>\n1\n";
  const std::vector<BatchEndCase> cases = {
      {"all finish", [](FakeBatchRunner&) {}, nullptr, {}, 0, "", "", {}, 0, {a_whole, b_whole}},
      {"the copy batch finishes without one copy, as on a full disk",
       [](FakeBatchRunner&) {},
       "",
       {},
       1,
       "kinlist: the copy batch finished without copying every page whole: 1 of 2 pages has no "
       "complete working copy\n",
       one_copy,
       {},
       0,
       {a_whole, b_bare}},
      {"the copy batch hangs: stopped after its wait; the part of a copy is not read",
       [](FakeBatchRunner& b) { b.hanging = {"dir2.bat"}; },
       in_part,
       {},
       1,
       "kinlist: the copy batch had not finished when its wait ended and was stopped: 1 of 2 "
       "pages has no complete working copy\n",
       one_copy,
       {"dir2.bat"},
       10010,
       {a_whole, b_bare}},
      {"Ctrl+Break during the copy wait",
       [](FakeBatchRunner& b) { b.hanging = {"dir2.bat"}; },
       in_part,
       {100},
       1,
       "kinlist: the copy batch had not finished when Ctrl+C or Ctrl+Break ended its wait, and "
       "was stopped: 1 of 2 pages has no complete working copy\n",
       one_copy,
       {"dir2.bat"},
       100,
       {a_whole, b_bare}},
      {"the copy batch is ended by a signal",
       [](FakeBatchRunner& b) { b.killed = {"dir2.bat"}; },
       in_part,
       {},
       1,
       "kinlist: the copy batch was ended by a signal before it had finished: 1 of 2 pages has "
       "no complete working copy\n",
       one_copy,
       {},
       0,
       {a_whole, b_bare}},
      {"the copy batch cannot be started",
       [](FakeBatchRunner& b) {
         b.not_startable = {{"dir2.bat", "Too many processes"}};
       },
       nullptr,
       {},
       1,
       "kinlist: the copy batch could not be started (Too many processes): 2 of 2 pages have no "
       "complete working copy\n",
       "the info marks and parents of 2 pages without a whole working copy",
       {},
       0,
       {a_bare, b_bare}},
      {"the listing batch hangs: stopped, its listing may be short",
       [](FakeBatchRunner& b) { b.hanging = {"dir.bat"}; },
       nullptr,
       {},
       1,
       "kinlist: the listing batch had not finished when its wait ended and was stopped: the "
       "listing of the pages may be short\n",
       "pages that the short listing missed",
       {"dir.bat"},
       4950,
       {a_whole, b_whole}},
      {"the listing batch is ended by a signal",
       [](FakeBatchRunner& b) { b.killed = {"dir.bat"}; },
       nullptr,
       {},
       1,
       "kinlist: the listing batch was ended by a signal before it had finished: the listing of "
       "the pages may be short\n",
       "pages that the short listing missed",
       {},
       0,
       {a_whole, b_whole}},
      {"the cleanup batch hangs: waited for, then left to go on",
       [](FakeBatchRunner& b) { b.hanging = {"dir3.bat"}; },
       nullptr,
       {},
       0,
       "kinlist: the cleanup batch had not finished when its wait ended; it goes on deleting the "
       "working files\n",
       "",
       {},
       10010,
       {a_whole, b_whole}},
  };
  for (const BatchEndCase& c : cases) {
    for (const bool index_stands : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (index_stands ? ", an index stands" : ", no index"));
      DriverRun run;
      write_file(run.dir / "1900_a.htm", "<b>documents</b>\n1\n2\n<HR>\n");
      write_file(run.dir / "1950_b.htm", "<b>documents</b>\n1\n2\n3\n<HR>\n");
      if (index_stands) write_file(run.dir / "index.htm", earlier_index());
      c.arrange(run.batches);
      run.waits.breaks = c.breaks;
      if (c.copy_of_second != nullptr) {
        run.carried_out_by["dir2.bat"] = [&run, &c] {
          write_file(run.dir / "temp599", read_file(run.dir / "1900_a.htm"));
          if (*c.copy_of_second != '\0') write_file(run.dir / "temp600", c.copy_of_second);
        };
      }
      EXPECT_EQ(run.go(), c.status);
      const bool kept = index_stands && !c.lacks.empty();
      const std::string last =
          c.lacks.empty() ? index_written_line(2)
          : kept ? "kinlist: index.htm was left as it was, since a new one would lack " + c.lacks +
                       "; run kinlist again.\n"
                 : "kinlist: index.htm was written: it lists 2 pages, but lacks " + c.lacks +
                       "; run kinlist again for a whole one.\n";
      EXPECT_EQ(run.errors.text(), c.said + last);
      EXPECT_EQ(run.window.ends.at(0) + "\n", c.said + last.substr(9)) << "the box says the same";
      EXPECT_EQ(run.batches.stopped, c.stopped);
      EXPECT_EQ(run.waits.clock, c.clock);
      const std::string index = read_file(run.dir / "index.htm");
      if (kept) {
        EXPECT_EQ(index, earlier_index());
      } else {
        const auto lines = crlf_lines(index);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 7), c.entries);
      }
      if (c.stopped != std::vector<std::string>{"dir3.bat"}) {
        EXPECT_EQ(list_dir(run.dir.path()),
                  (std::vector<std::string>{"1900_a.htm", "1950_b.htm", "index.htm"}))
            << "the cleanup went as ever";
      }
      EXPECT_EQ(run.window.how_ended, c.status != 0 ? RunEnd::failed : RunEnd::done);
    }
  }
}

// A page that the interpreter cannot copy, and that kinlist cannot read
// either: another user's, which cannot be opened, or one on a damaged disk,
// which opens and cannot be read. Another run would not mend it.
TEST(DriverTest, APageThatCannotBeReadIsNamedWithTheReasonAndTheIndexWritten) {
  struct Case {
    const char* label;
    void (*make_unreadable)(WatchedFileSystem& files);
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"another user's", [](WatchedFileSystem& f) { f.unreadable = {"1950_b.htm"}; },
       "Permission denied"},
      {"on a damaged disk", [](WatchedFileSystem& f) { f.failing_reads = {"1950_b.htm"}; },
       "Input/output error"},
  };
  for (const Case& c : cases) {
    for (const bool index_stands : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (index_stands ? ", an index stands" : ", no index"));
      DriverRun run;
      write_file(run.dir / "1900_a.htm", "<b>documents</b>\n1\n2\n<HR>\n");
      write_file(run.dir / "1950_b.htm", "<b>documents</b>\n1\n2\n3\n<HR>\n");
      if (index_stands) write_file(run.dir / "index.htm", earlier_index());
      c.make_unreadable(run.files);
      run.carried_out_by["dir2.bat"] = [&run] {
        write_file(run.dir / "temp599", read_file(run.dir / "1900_a.htm"));
      };
      EXPECT_EQ(run.go(), 1);
      EXPECT_EQ(run.errors.text(),
                "kinlist: the page \"1950_b.htm\" cannot be read: " + c.reason +
                    "; its entry in index.htm has no info mark, and its parents are missing "
                    "from the chart\n"
                    "kinlist: index.htm was written: it lists 2 pages; 1 page has no info mark "
                    "there and no parents in the chart, since it cannot be read.\n");
      EXPECT_EQ(run.window.how_ended, RunEnd::failed);
      const auto lines = crlf_lines(read_file(run.dir / "index.htm"));
      EXPECT_EQ(lines.at(6), "<A HREF=\"1950_b.htm\">1950_b.htm</A><BR>")
          << "the index is written: another run would not mend it";
      EXPECT_NE(lines.at(5).find("+ 2 lines info"), std::string::npos);
    }
  }
}

// What a run leaves when it ends before its outputs are in place: stopped by
// Ctrl+C outside a wait, or failing on one of its outputs. Every old output
// stays as it was, the index too when it was the charts that failed, and no
// working file or hidden folder is left.
TEST(DriverTest, ARunStoppedOrFailingOnAnyOutputLeavesEveryOldOutput) {
  struct Case {
    const char* label;
    bool charts;
    std::function<void(DriverRun&)> arrange;
    // The failure's report, or empty for a stop.
    std::string report;
  };
  // Ctrl+C once the batch has done its work, while kinlist goes on.
  const auto ctrl_c_after = [](const std::string& batch) {
    return [batch](DriverRun& run) {
      run.carried_out_by[batch] = [&run, batch] {
        testing::interpreter_in_this_process(run.batch_errors)(batch);
        run.waits.breaks.push_back(run.waits.clock);
      };
    };
  };
  const std::string kept = "; index.htm and kinlist-charts were left as they were";
  const std::vector<Case> cases = {
      {"Ctrl+C before the listing is waited for", false,
       [](DriverRun& run) { run.waits.breaks = {0}; }, ""},
      {"Ctrl+C while the copies are made", false, ctrl_c_after("dir2.bat"), ""},
      {"Ctrl+C while the family of the charts is read", true, ctrl_c_after("dir2.bat"), ""},
      {"Ctrl+C while the charts are written", true, ctrl_c_after("dir3.bat"), ""},
      {"a full disk for the charts", true,
       [](DriverRun& run) { run.files.full_under = ".kinlist-charts-77/"; },
       "cannot create \".kinlist-charts-77/kinlist-files.txt\": No space left on device" + kept},
      {"the index cannot be put in place after the charts", true,
       [](DriverRun& run) { run.files.rename_refused = "index.htm"; },
       "cannot write \"index.htm\": Input/output error" + kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "<b>documents</b>\n1\n<HR>\n");
    write_file(run.dir / "1950_b.htm", "<b>parents</b>\n<a href=\"1900_a.htm\">A</a>\n<HR>\n");
    ChartFolder charts(run.files, run.channels, ".kinlist-charts-77", {});
    ASSERT_EQ(run.go({.charts = &charts}), 0) << run.errors.text();
    write_file(run.dir / "index.htm", earlier_index());
    const auto before = testing::snapshot(run.dir.path());
    const auto charts_before = testing::snapshot(run.dir / "kinlist-charts");
    run.errors.clear();
    c.arrange(run);
    const RunRequest request{.charts = c.charts ? &charts : nullptr};
    if (c.report.empty()) {
      EXPECT_EQ(run.go(request), 1);
      const std::string stopped =
          std::string(
              "kinlist: stopped by Ctrl+C or Ctrl+Break before the run had written "
              "everything, so ") +
          (c.charts ? "index.htm and kinlist-charts were left as they were"
                    : "index.htm was left as it was") +
          "; run kinlist again for a new index.\n";
      EXPECT_EQ(run.errors.text(), stopped);
    } else {
      try {
        run.go(request);
        ADD_FAILURE() << "nothing raised";
      } catch (const RunError& error) {
        EXPECT_EQ(error.what(), c.report);
      }
      run.channels.close_all_channels();
    }
    EXPECT_EQ(testing::snapshot(run.dir.path()), before);
    EXPECT_EQ(testing::snapshot(run.dir / "kinlist-charts"), charts_before);
    EXPECT_EQ(list_dir(run.dir.path()), (std::vector<std::string>{"1900_a.htm", "1950_b.htm",
                                                                  "index.htm", "kinlist-charts"}));
  }
}

TEST(DriverTest, TheChartsAreWrittenFromAWholeResultOnlyAndTheEndSaysSo) {
  for (const bool copies_whole : {true, false}) {
    SCOPED_TRACE(copies_whole ? "the copies are whole" : "the copy batch hangs");
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "<b>documents</b>\n1\n<HR>\n");
    if (!copies_whole) {
      run.batches.hanging = {"dir2.bat"};
      run.carried_out_by["dir2.bat"] = [] {};
    }
    ChartFolder charts(run.files, run.channels, ".kinlist-charts-77", {});
    EXPECT_EQ(run.go({.charts = &charts}), copies_whole ? 0 : 1);
    const std::string last = run.errors.text().substr(run.errors.text().rfind("kinlist: "));
    EXPECT_EQ(last, copies_whole ? "kinlist: index.htm was written: it lists 1 page. The charts in "
                                   "kinlist-charts were written too.\n"
                                 : "kinlist: index.htm was written: it lists 1 page, but lacks the "
                                   "info marks and parents of 1 page without a whole working "
                                   "copy; run kinlist again for a whole one. kinlist-charts was "
                                   "left as it was.\n");
    EXPECT_EQ(std::filesystem::exists(run.dir / "kinlist-charts"), copies_whole);
  }
}

// The charts are written from what the pages give; what they lack of a
// page is said, and the run ends with 1.
TEST(DriverTest, WhatTheChartsLackOfAPageIsSaidAndTheRunEndsWithOne) {
  DriverRun run;
  write_file(run.dir / "1900_a.htm",
             "<title>Jan " + std::string(5000, 'x') + "</title>\n<b>parents</b>\n<HR>\n");
  ChartFolder charts(run.files, run.channels, ".kinlist-charts-77", {});
  EXPECT_EQ(run.go({.charts = &charts}), 1);
  EXPECT_EQ(run.errors.text(),
            "kinlist: the title of the page \"1900_a.htm\" (line 1) is 5004 bytes long, more than "
            "the 4096 that kinlist holds of a name; only its first 4096 bytes go into the charts\n"
            "kinlist: index.htm was written: it lists 1 page. The charts in kinlist-charts were "
            "written too.\n");
  EXPECT_TRUE(std::filesystem::exists(run.dir / "kinlist-charts" / "1900_a.htm"));
}

TEST(DriverTest, AnIndexThatKinlistDidNotWriteStopsTheRunBeforeAnyBatch) {
  struct Case {
    const char* label;
    std::string index;
    bool replace_anyway;  // --replace-index
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"a home page of the user's", "<html>My own home page</html>\n", false, false},
      {"an empty file", "", false, false},
      {"a home page, told to replace it", "<html>My own home page</html>\n", true, true},
      {"kinlist's own, edited by hand below its title line",
       earlier_index("De Vries", "<p>Notes of mine</p>\r\n"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverRun run;
    write_file(run.dir / "1900_a.htm", "page\n");
    write_file(run.dir / "index.htm", c.index);
    // What a killed run left stays for a run that gets that far.
    write_file(run.dir / ".index.htm.kinlist-Ab12Cd", "<HTML>\r\n");
    const int status = run.go({.replace_index = c.replace_anyway});
    if (c.replaced) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(run.errors.text(), index_written_line(1));
      EXPECT_EQ(crlf_lines(read_file(run.dir / "index.htm")).at(5),
                "<A HREF=\"1900_a.htm\">1900_a.htm</A><BR>");
      continue;
    }
    const std::string refusal =
        "kinlist: index.htm was not written by kinlist: it does not begin with the lines that "
        "every index kinlist writes begins with, so it is left as it is and nothing was changed; "
        "rename it or move it elsewhere if it is yours, or run kinlist --replace-index to "
        "replace it";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run.errors.text(), refusal + "\n");
    EXPECT_EQ(run.window.ends, std::vector<std::string>{refusal});
    EXPECT_EQ(run.window.how_ended, RunEnd::failed);
    EXPECT_EQ(run.window.completed_lines, std::vector<std::string>{});
    EXPECT_EQ(run.batches.started, std::vector<std::string>{});
    EXPECT_EQ(read_file(run.dir / "index.htm"), c.index);
    EXPECT_EQ(list_dir(run.dir.path()),
              (std::vector<std::string>{".index.htm.kinlist-Ab12Cd", "1900_a.htm", "index.htm"}));
  }
}

TEST(DriverTest, AListingLeftByAnotherRunIsNotReadWhenTheInterpreterCannotStart) {
  DriverRun run;
  write_file(run.dir / "temp", "1 stale.htm\n");
  run.batches.not_startable = {{"dir.bat", "No such file or directory"}};
  EXPECT_EQ(run.go(), 1);
  EXPECT_EQ(run.errors.text(),
            "kinlist: no directory listing was made: the command interpreter \"in-process "
            "interpreter\" could not be started: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(run.dir / "index.htm"));
}

// The index cannot be made: the run ends with the failure's number and says
// what it left as it was, and none of its working files is left to take
// room the next run needs.
TEST(DriverTest, AFailingPrimitiveEndsTheRunWithItsNumber) {
  DriverRun run;
  write_file(run.dir / "1900_a.htm", "page\n");
  run.files.temporaries_refused = true;
  try {
    run.go();
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -2);
    EXPECT_STREQ(error.what(),
                 "cannot create \"index.htm\": Permission denied; no index.htm was written");
  }
  EXPECT_TRUE(run.channels.is_open(1)) << "the listing is still open; main closes every channel";
  run.channels.close_all_channels();
  EXPECT_EQ(list_dir(run.dir.path()), std::vector<std::string>{"1900_a.htm"});
}

}  // namespace
}  // namespace kinlist
