// The real kinlist and kinlist-cmd against hostile directories and failing
// hosts: a full disk, missing permissions, odd settings files, interpreters
// that die, hang or are interrupted, runs that are killed or run at the same
// time, links and odd files at the run's own names, hostile page names and
// contents. Each test checks that no page of the user's changed and that the
// run ends, and says it ended, as it must.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "pages/working_files.h"
#include "process_harness.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());

const std::string lock_wait_line =
    "kinlist: another run of kinlist is working in this directory; waiting for it to end\n";
const std::string listing_stopped_line =
    "kinlist: the listing batch had not finished when its wait ended and was stopped: the "
    "listing of the pages may be short\n";
// The last line of a run whose listing batch had to be stopped, where no
// index stood: the index of `pages` pages is written all the same.
std::string listing_short_index_line(int pages) {
  return "kinlist: index.htm was written: it lists " + std::to_string(pages) +
         (pages == 1 ? " page" : " pages") +
         ", but lacks pages that the short listing missed; run kinlist again for a whole one.\n";
}

const std::string cleanup_unfinished_line =
    "kinlist: the cleanup batch had not finished when its wait ended; it goes on deleting the "
    "working files\n";

// The run's own files, which it overwrites and deletes, and the temporary
// file of the index, which a killed run may leave.
bool is_run_file(const std::string& name) {
  return name == index_file_name || is_temporary_file(name) ||
         name.starts_with(".index.htm.kinlist-");
}

// The regular files of the directory that are not the run's own.
std::map<std::string, std::string> user_files(const TempDir& dir) {
  auto files = snapshot(dir.path());
  std::erase_if(files, [](const auto& file) { return is_run_file(file.first); });
  return files;
}

// The names of the files that differ between two snapshots, so that a
// failure does not print 50 MB of page.
std::vector<std::string> changed_files(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) changed.push_back(name + " (new)");
  }
  return changed;
}

// The working files and hidden files in the directory: right after a run
// that ended, there are none.
std::vector<std::string> run_files_left(const TempDir& dir) {
  std::vector<std::string> left;
  for (const std::string& name : list_dir(dir.path())) {
    if ((is_run_file(name) && name != index_file_name) || name.starts_with(".")) {
      left.push_back(name);
    }
  }
  return left;
}

void make_executable(const fs::path& path, const std::string& script) {
  write_file(path, script);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

// A page whose documents section holds `info_lines` lines.
std::string page_with_info(int info_lines) {
  std::string page = "<HTML>\n<b>documents</b>\n";
  for (int i = 1; i <= info_lines; ++i) page += "record " + std::to_string(i) + "\r\n";
  return page + "<HR>\n</HTML>\n";
}

// The entry line that shows `link` and the info mark of `info_lines`.
std::string entry_of_link(const std::string& link, int info_lines) {
  std::string line = link;
  if (info_lines > 0) {
    line += " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + " + std::to_string(info_lines) +
            " lines info<FONT SIZE=3>";
  }
  return line + "<BR>";
}

// The entry of a page whose name is plain ASCII, which the index writes as
// it is.
std::string entry(const std::string& name, int info_lines) {
  return entry_of_link("<A HREF=\"" + name + "\">" + name + "</A>", info_lines);
}

// The entry lines of an index: from line 6 to the rule after them.
std::vector<std::string> entries(const std::string& index) {
  const std::vector<std::string> lines = crlf_lines(index);
  std::vector<std::string> found;
  for (std::size_t i = 5; i < lines.size() && lines[i] != "<HR>"; ++i) found.push_back(lines[i]);
  return found;
}

void copy_example_family(const TempDir& dir) {
  fs::copy(source_dir() / "examples" / "family", dir.path());
}

const std::string& expected_family_index() {
  static const std::string bytes =
      read_file(source_dir() / "tests" / "expected" / "family_index.htm");
  return bytes;
}

// An interpreter that carries each batch out with kinlist-cmd and then,
// for the batches named in $HANG (the listing and the copy batch unless
// set otherwise), stays on: it notes its process id in $PIDS and sleeps.
// $LOG gets the batch name and the time of each start.
const std::string hanging_interpreter =
    "#!/bin/sh\n"
    "echo \"$2 $(date +%s%N)\" >> \"$LOG\"\n"
    "\"$KINLIST_CMD\" \"$@\"\n"
    "case \" ${HANG-dir.bat dir2.bat} \" in *\" $2 \"*) ;; *) exit 0;; esac\n"
    "echo $$ >> \"$PIDS\"\n"
    "exec sleep 60\n";

// --- The tests ------------------------------------------------------------

TEST(FaultTest, AFullDiskOnAnIndexLinkedToADeviceIsReportedAndWrittenThroughTheLink) {
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(1));
  write_file(dir / "1901_b.htm", page_with_info(2));
  fs::create_symlink("/dev/full", dir / "index.htm");
  const auto pages = user_files(dir);

  const ProcessResult result = run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "kinlist: cannot write \"index.htm\": the disk is full\nRuntime Error -028\n");
  EXPECT_EQ(result.out, nine_lines);

  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(dir / "index.htm"));
  // The run ended before its cleanup batch, and removed its working files
  // itself.
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
}

// A real full disk: a small tmpfs, mounted in a mount namespace of the
// run's own, filled up to a few blocks, so that the copies fit and the new
// index does not. The script copies what the run left to `out`.
TEST(FaultTest, AFullDiskLeavesTheOldIndexWhole) {
  if (::geteuid() != 0 || !fs::exists("/usr/bin/unshare")) GTEST_SKIP() << "needs root and unshare";
  TempDir side;
  write_file(side / "1900_a.htm", page_with_info(1));
  write_file(side / "1901_b.htm", page_with_info(2));
  const std::string old_index = earlier_index("the old index", std::string(3000, 'o') + "\r\n");
  write_file(side / "index.htm", old_index);
  fs::create_directory(side / "disk");
  fs::create_directory(side / "out");
  make_executable(side / "full-disk.sh",
                  "#!/bin/sh\n"
                  "set -e\n"
                  "side=$1; kinlist=$2\n"
                  "mount -t tmpfs -o size=256k tmpfs \"$side/disk\" || exit 77\n"
                  "cp \"$side\"/*.htm \"$side/disk/\"\n"
                  "cd \"$side/disk\"\n"
                  "cat /dev/zero > filler 2>/dev/null || true\n"
                  // Room for the batch files, the listing and the two copies
                  // (a block of 4 KiB each), not for the index.
                  "truncate -s -28K filler\n"
                  "set +e\n"
                  "\"$kinlist\" > \"$side/out/stdout\" 2> \"$side/out/stderr\"\n"
                  "echo $? > \"$side/out/status\"\n"
                  "rm filler\n"
                  "cp index.htm \"$side/out/index.htm\"\n"
                  "ls -A > \"$side/out/names\"\n");
  const ProcessResult result =
      run_process({"/usr/bin/unshare", "--mount", "--propagation", "private",
                   (side / "full-disk.sh").string(), side.path().string(), kinlist_binary()},
                  {.env = kinlist_environment()});
  if (result.status == 77) GTEST_SKIP() << "no tmpfs can be mounted here: " << result.err;
  ASSERT_EQ(result.status, 0) << result.err;

  EXPECT_EQ(read_file(side / "out" / "status"), "1\n");
  EXPECT_EQ(read_file(side / "out" / "stderr"),
            "kinlist: cannot write \"index.htm\": the disk is full; index.htm was left as it "
            "was\nRuntime Error -028\n");
  EXPECT_EQ(read_file(side / "out" / "index.htm"), old_index) << "the old index is whole";
  const std::string names = read_file(side / "out" / "names");
  EXPECT_EQ(names, "1900_a.htm\n1901_b.htm\nindex.htm\n")
      << "neither the temporary file of the index nor a working file is left";
}

TEST(FaultTest, ADirectoryItMayNotWriteIntoIsReportedByNameAndNothingIsWritten) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(1));
  write_file(dir / "index.htm", earlier_index());
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const auto before = snapshot(dir.path());

  const ProcessResult result = programs.run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "kinlist: cannot write into the directory \"" + dir.path().string() +
                            "\": Permission denied\nRuntime Error -002\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}));
}

TEST(FaultTest, AnIndexItMayNotWriteIsNotReplacedEither) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(1));
  write_file(dir / "index.htm", earlier_index("a read-only index"));
  fs::permissions(dir / "index.htm",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
  ASSERT_EQ(::chown((dir / "index.htm").c_str(), nobody, nobody), 0);

  const ProcessResult result = programs.run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "kinlist: cannot create \"index.htm\": Permission denied; index.htm was left as it "
            "was\nRuntime Error -002\n");
  EXPECT_EQ(read_file(dir / "index.htm"), earlier_index("a read-only index"));
  // The run ended at the index, before the copies, and removed the listing
  // batch and its listing.
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
}

TEST(FaultTest, ASettingsFileItMayNotReadEndsTheRunBeforeAnyBatch) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(1));
  write_file(dir / "kinlist.txt", "a title\n");
  fs::permissions(dir / "kinlist.txt", fs::perms::none);
  // The user could write here: what keeps the run from writing is the
  // settings file alone.
  ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
  const auto before = snapshot(dir.path());

  const ProcessResult result = programs.run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "kinlist: cannot open \"kinlist.txt\" for reading: Permission denied\n"
            "Runtime Error -002\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "kinlist.txt"}));
}

struct SettingsCase {
  const char* label;
  // Makes "kinlist.txt" in the directory.
  void (*make)(const TempDir& dir);
  std::string title_line;
  std::string info_mark;  // of a page with two information lines
  std::string chart_heading;
};

const std::string nine_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
const std::string long_title(261, 'T');
const std::string long_title_rest(39, 'S');

TEST(FaultTest, SettingsFilesOfOddShapes) {
  const std::vector<SettingsCase> cases = {
      {"a directory named kinlist.txt: the defaults stand",
       [](const TempDir& dir) { fs::create_directory(dir / "kinlist.txt"); },
       "INDEX " + nine_spaces + "<BR>",
       " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 2 lines info<FONT SIZE=3>",
       "quarter schedule <BR>"},
      {"a line of 300 bytes is two labels, an empty line an empty label",
       [](const TempDir& dir) {
         // Pieces: title (261 bytes), subtitle (39), info label (empty),
         // parents, married, children, residence, documents, chart (empty).
         write_file(dir / "kinlist.txt",
                    long_title + long_title_rest + "\r\n" + "\n" + "parents\r\nx\ny\r\n" +
                        "residence and occupations\ndocuments\r\n" + "\r\n" + "never used\n");
       },
       "INDEX " + long_title + nine_spaces + "<FONT SIZE=2>" + long_title_rest +
           "<FONT SIZE=3><BR>",
       " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 2 <FONT SIZE=3>", " " + long_title + "<BR>"},
      {"an empty file: the defaults stand",
       [](const TempDir& dir) { write_file(dir / "kinlist.txt", ""); },
       "INDEX " + nine_spaces + "<BR>",
       " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 2 lines info<FONT SIZE=3>",
       "quarter schedule <BR>"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    write_file(dir / "1900_a.htm", page_with_info(2));
    c.make(dir);
    const auto pages = user_files(dir);

    const ProcessResult result = run_kinlist(dir);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, index_written_line(1));
    const std::vector<std::string> lines = crlf_lines(read_file(dir / "index.htm"));
    ASSERT_EQ(lines.size(), 5u + 1 + 1 + 689 + 3);
    EXPECT_EQ(lines[3], c.title_line);
    EXPECT_EQ(lines[5], "<A HREF=\"1900_a.htm\">1900_a.htm</A>" + c.info_mark + "<BR>");
    EXPECT_EQ(lines[7], c.chart_heading);
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
}

// An interpreter that runs every batch with kinlist-cmd but the copy batch:
// of that it copies the first two pages whole, the third only in part (its
// first four lines, which a scan would take for two information lines with
// no rule after them), the fourth not at all, notes its process id in $PIDS
// and then does $AFTER.
const std::string unfinished_copier =
    "#!/bin/sh\n"
    "[ \"$2\" = dir2.bat ] || exec \"$KINLIST_CMD\" \"$@\"\n"
    "i=0\n"
    "for target in $(tr -d '\\r' < dir2.bat | cut -d ' ' -f 2,3 | tr ' ' ':'); do\n"
    "  i=$((i+1)); source=${target%%:*}; target=${target#*:}\n"
    "  if [ $i -le 2 ]; then cp \"$source\" \"$target\"; fi\n"
    "  if [ $i -eq 3 ]; then head -n 4 \"$source\" > \"$target\"; fi\n"
    "done\n"
    "echo $$ >> \"$PIDS\"\n"
    "eval \"$AFTER\"\n";

struct UnfinishedCopiesCase {
  const char* label;
  std::string after;                   // what the interpreter does once it has copied
  bool press_ctrl_c;                   // during the copy wait
  std::string how;                     // what the message says of the copy batch
  std::chrono::milliseconds at_least;  // how long the run takes at least
  // An index of kinlist's stands, which is kept; else the index is written
  // without what is missing.
  bool index_stands;
};

TEST(FaultTest, CopiesNotFinishedAreCountedNoPartOfAPageIsReadAndAnIndexThatStandsIsKept) {
  const std::string stopped_on_break =
      "had not finished when Ctrl+C or Ctrl+Break ended its wait, and was stopped";
  const std::vector<UnfinishedCopiesCase> cases = {
      {"a signal ends the interpreter", "kill -KILL $$", false,
       "was ended by a signal before it had finished", 0ms, false},
      {"Ctrl+C during the copy wait", "exec sleep 60", true, stopped_on_break, 0ms, true},
      {"Ctrl+C, and an interpreter that takes no SIGTERM is killed", "trap '' TERM; exec sleep 60",
       true, stopped_on_break, 3000ms, false},
      {"the copy wait runs out", "exec sleep 60", false,
       "had not finished when its wait ended and was stopped", 10010ms, true},
  };
  for (const UnfinishedCopiesCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const std::vector<std::string> names = {"1900_a.htm", "1901_b.htm", "1902_c.htm", "1903_d.htm"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      write_file(dir / names[i], page_with_info(static_cast<int>(i) + 3));
    }
    if (c.index_stands) write_file(dir / "index.htm", earlier_index());
    const auto pages = user_files(dir);
    TempDir side;
    make_executable(side / "interpreter", unfinished_copier);
    const SleepingInterpreters sleeping;

    const auto start = std::chrono::steady_clock::now();
    BackgroundKinlist kinlist(dir,
                              kinlist_environment({{"COMSPEC", (side / "interpreter").string()},
                                                   {"PIDS", sleeping.pid_file().string()},
                                                   {"AFTER", c.after}}));
    if (c.press_ctrl_c) {
      sleeping.wait_for(1);
      kinlist.press_ctrl_c();
    }
    const int status = kinlist.wait(30s);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(status, 1);
    const std::string lacks = "the info marks and parents of 2 pages without a whole working copy";
    EXPECT_EQ(kinlist.err(),
              "kinlist: the copy batch " + c.how +
                  ": 2 of 4 pages have no complete working copy\n" +
                  (c.index_stands ? "kinlist: index.htm was left as it was, since a new one would "
                                    "lack " +
                                        lacks + "; run kinlist again.\n"
                                  : "kinlist: index.htm was written: it lists 4 pages, but lacks " +
                                        lacks + "; run kinlist again for a whole one.\n"));
    EXPECT_EQ(kinlist.out(), nine_lines);
    EXPECT_GE(took, c.at_least);
    if (c.index_stands) {
      EXPECT_EQ(read_file(dir / "index.htm"), earlier_index());
    } else {
      EXPECT_EQ(entries(read_file(dir / "index.htm")),
                (std::vector<std::string>{entry("1900_a.htm", 3), entry("1901_b.htm", 4),
                                          entry("1902_c.htm", 0), entry("1903_d.htm", 0)}))
          << "the part of 1902_c.htm is not read as if it were the page";
    }
    EXPECT_TRUE(all_ended(sleeping.pids(), 1s)) << "the copy batch was stopped";
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
}

// When each batch started, in seconds after `start`, from the log that the
// hanging interpreter writes (the batch name and the time of the system
// clock in nanoseconds).
std::map<std::string, double> start_times(const fs::path& log,
                                          std::chrono::system_clock::time_point start) {
  const auto start_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  std::map<std::string, double> times;
  std::istringstream lines(read_file(log));
  std::string batch;
  long long nanoseconds = 0;
  while (lines >> batch >> nanoseconds) {
    times[batch] = static_cast<double>(nanoseconds - start_ns) / 1e9;
  }
  return times;
}

TEST(FaultTest, AnInterpreterThatHangsIsWaitedForOnlyTheFixedTimesAndThenStopped) {
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(3));
  const auto pages = user_files(dir);
  TempDir side;
  make_executable(side / "interpreter", hanging_interpreter);
  const SleepingInterpreters sleeping;

  // Each batch is started after the waits before it have run out, and
  // soon after: the waits are the 90 and 182 ticks, counted from just
  // after the listing batch and the copy batch were started.
  const auto start = std::chrono::system_clock::now();
  const ProcessResult result =
      run_kinlist(dir, {.env = {{"COMSPEC", (side / "interpreter").string()},
                                {"LOG", (side / "log").string()},
                                {"PIDS", sleeping.pid_file().string()}}});
  const std::chrono::duration<double> took = std::chrono::system_clock::now() - start;
  // The listing may be short when its batch had to be stopped; the copy
  // was whole, so only the listing is reported. No index stood, so the one
  // written is kept, and said to be short.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, listing_stopped_line + listing_short_index_line(1));
  EXPECT_EQ(result.out, nine_lines);
  const auto times = start_times(side / "log", start);
  ASSERT_EQ(times.size(), 3u) << read_file(side / "log");
  constexpr double first_wait = 4.95;
  constexpr double both_waits = 4.95 + 10.01;
  EXPECT_GE(times.at("dir2.bat"), first_wait);
  EXPECT_LT(times.at("dir2.bat"), first_wait + 1.0);
  EXPECT_GE(times.at("dir3.bat"), both_waits);
  EXPECT_LT(times.at("dir3.bat"), both_waits + 1.5);
  EXPECT_GE(took.count(), both_waits);
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            std::vector<std::string>{entry("1900_a.htm", 3)});
  const std::vector<pid_t> interpreters = sleeping.pids();
  EXPECT_EQ(interpreters.size(), 2u);
  EXPECT_TRUE(all_ended(interpreters, 1s)) << "both hanging batches were stopped";
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

TEST(FaultTest, CtrlCEndsEachWaitEarlyTheBatchIsStoppedAndTheRunGoesOn) {
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(2));
  write_file(dir / "1901_b.htm", page_with_info(1));
  const auto pages = user_files(dir);
  TempDir side;
  make_executable(side / "interpreter", hanging_interpreter);
  const SleepingInterpreters sleeping;

  const auto start = std::chrono::steady_clock::now();
  BackgroundKinlist kinlist(dir, kinlist_environment({{"COMSPEC", (side / "interpreter").string()},
                                                      {"LOG", (side / "log").string()},
                                                      {"PIDS", sleeping.pid_file().string()}}));
  // Each batch is done, and its interpreter sleeps on, when its id is in
  // the file; kinlist is in its wait by then.
  sleeping.wait_for(1);
  kinlist.press_ctrl_c();
  sleeping.wait_for(2);
  kinlist.press_ctrl_c();
  const int status = kinlist.wait(20s);
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(status, 1);
  EXPECT_EQ(kinlist.err(),
            "kinlist: the listing batch had not finished when Ctrl+C or Ctrl+Break ended its "
            "wait, and was stopped: the listing of the pages may be short\n" +
                listing_short_index_line(2));
  EXPECT_EQ(kinlist.out(), nine_lines);
  EXPECT_LT(took, 5s) << "neither wait ran its full time";
  const std::vector<pid_t> interpreters = sleeping.pids();
  ASSERT_EQ(interpreters.size(), 2u);
  // The Ctrl+C does not reach an interpreter in its own session; the run
  // stops each batch itself when its wait ends.
  EXPECT_TRUE(all_ended(interpreters, 1s));
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_a.htm", 2), entry("1901_b.htm", 1)}));
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

TEST(FaultTest, TheCleanupIsWaitedForAndHoldsTheLockWhileItRunsOn) {
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(2));
  TempDir side;
  // The cleanup batch starts, notes its id, waits for the file "go" and
  // only then deletes.
  make_executable(
      side / "interpreter",
      "#!/bin/sh\n"
      "if [ \"$2\" = dir3.bat ]; then\n"
      "  echo $$ >> \"$PIDS\"\n"
      "  i=0; while [ ! -e \"$GO\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
      "fi\n"
      "exec \"$KINLIST_CMD\" \"$@\"\n");
  const SleepingInterpreters cleanup;

  BackgroundKinlist kinlist(dir, kinlist_environment({{"COMSPEC", (side / "interpreter").string()},
                                                      {"PIDS", cleanup.pid_file().string()},
                                                      {"GO", (side / "go").string()}}));
  cleanup.wait_for(1);
  EXPECT_EQ(kinlist.wait(300ms), -1) << "kinlist waits for its cleanup batch";
  kinlist.press_ctrl_c();
  EXPECT_EQ(kinlist.wait(5s), 0);
  EXPECT_EQ(kinlist.err(), cleanup_unfinished_line + index_written_line(1));
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            std::vector<std::string>{entry("1900_a.htm", 2)});

  // kinlist has ended; its cleanup batch has the lock, so that no other run
  // starts among files that are being deleted.
  EXPECT_FALSE(run_files_left(dir).empty());
  EXPECT_FALSE(lock_is_free(dir.path())) << "the cleanup batch shares the run's lock";
  write_file(side / "go", "");
  ASSERT_TRUE(all_ended(cleanup.pids(), 10s));
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_TRUE(lock_is_free(dir.path())) << "the lock ends with the last batch";
}

// Twelve runs started together, three times over, in the example family's
// directory, while a reader keeps reading index.htm: every run ends with
// status 0, every index ever read is the old one or the whole new one.
TEST(FaultTest, ManyRunsAtOnceInOneDirectoryEachWriteTheWholeIndex) {
  TempDir dir;
  copy_example_family(dir);
  const std::string old_index = earlier_index();
  write_file(dir / "index.htm", old_index);
  const auto pages = user_files(dir);

  std::atomic<bool> running{true};
  std::atomic<int> reads{0};
  std::set<std::string> seen;
  std::thread reader([&] {
    while (running) {
      std::ifstream in(dir / "index.htm", std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      const std::string index = bytes.str();
      if (index != old_index && index != expected_family_index()) {
        seen.insert(std::to_string(index.size()) + " bytes");
      }
      ++reads;
    }
  });
  constexpr int rounds = 3;
  constexpr int runs = 12;
  std::vector<ProcessResult> results;
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::future<ProcessResult>> started;
    for (int i = 0; i < runs; ++i) {
      started.push_back(std::async(std::launch::async, [&] { return run_kinlist(dir); }));
    }
    for (auto& run : started) results.push_back(run.get());
    EXPECT_EQ(read_file(dir / "index.htm"), expected_family_index()) << "round " << round;
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{}) << "round " << round;
  }
  running = false;
  reader.join();

  int waited = 0;
  for (const ProcessResult& result : results) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, nine_lines);
    EXPECT_TRUE(result.err == index_written_line(22) ||
                result.err == lock_wait_line + index_written_line(22))
        << result.err;
    if (result.err.starts_with(lock_wait_line)) ++waited;
  }
  EXPECT_GT(waited, 0) << "the runs did meet";
  RecordProperty("runs", static_cast<int>(results.size()));
  RecordProperty("runs_that_waited", waited);
  RecordProperty("index_reads", reads.load());
  EXPECT_EQ(seen, std::set<std::string>{}) << "index.htm was read half written";
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

struct LockCase {
  const char* label;
  std::chrono::milliseconds held;      // by another process, from the start
  std::optional<std::string> wait_ms;  // KINLIST_LOCK_WAIT_MS
  int status;
  std::string err;
};

TEST(FaultTest, ARunWaitsForTheDirectoryLockAndGivesUpAfterItsBound) {
  const std::vector<LockCase> cases = {
      {"held for 300 ms: the run waits and goes on", 300ms, std::nullopt, 0,
       lock_wait_line + index_written_line(22)},
      {"held past the bound: the run ends, having touched nothing", 3000ms, "400", 1,
       lock_wait_line +
           "kinlist: the other run in this directory has not ended within 0.4 s; nothing was "
           "changed, try again when it has ended\n"},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    copy_example_family(dir);
    write_file(dir / "index.htm", earlier_index());
    const auto before = snapshot(dir.path());
    const auto names_before = list_dir(dir.path());

    const int holder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::thread release([&] {
      std::this_thread::sleep_for(c.held);
      ::close(holder);
    });
    std::map<std::string, std::optional<std::string>> env;
    if (c.wait_ms) env["KINLIST_LOCK_WAIT_MS"] = c.wait_ms;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = run_kinlist(dir, {.env = env});
    const auto took = std::chrono::steady_clock::now() - start;
    release.join();

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    if (c.status == 0) {
      EXPECT_GE(took, c.held);
      EXPECT_EQ(result.out, nine_lines);
      EXPECT_EQ(read_file(dir / "index.htm"), expected_family_index());
    } else {
      EXPECT_LT(took, c.held);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(snapshot(dir.path()), before);
      EXPECT_EQ(list_dir(dir.path()), names_before);
    }
  }
}

struct KillCase {
  const char* label;
  int signal;
  // The batch the run is parked in when the signal comes, or empty for a
  // run killed after `delay` without any batch held back.
  std::string held_batch;
  std::chrono::microseconds delay;
};

// Each run starts from the old index and is killed: index.htm is then the
// old index or the whole new one, never a part, and no page changed. A
// later run takes over what the killed one left.
TEST(FaultTest, AKilledRunLeavesTheOldIndexWholeAndALaterRunCleansUp) {
  std::vector<KillCase> cases = {
      {"SIGTERM during the listing wait", SIGTERM, "dir.bat", 0us},
      {"SIGHUP during the copy wait", SIGHUP, "dir2.bat", 0us},
      {"SIGKILL during the copy wait", SIGKILL, "dir2.bat", 0us},
  };
  // And at moments spread over a whole run, which takes some tens of
  // milliseconds here: some of them while the index is being written.
  const int signals[] = {SIGKILL, SIGTERM, SIGHUP};
  for (int i = 0; i < 30; ++i) {
    cases.push_back(
        {"at a moment of a run", signals[i % 3], "", std::chrono::microseconds(i * 2500)});
  }
  const std::string old_index = earlier_index();
  int killed_with_the_new_index = 0;
  int killed_while_writing_the_index = 0;
  for (const KillCase& c : cases) {
    SCOPED_TRACE(std::string(c.label) + ", signal " + std::to_string(c.signal) + " after " +
                 std::to_string(c.delay.count()) + " us");
    TempDir dir;
    copy_example_family(dir);
    write_file(dir / "index.htm", old_index);
    const auto pages = user_files(dir);
    TempDir side;
    make_executable(side / "interpreter", hanging_interpreter);
    const SleepingInterpreters sleeping;
    std::map<std::string, std::optional<std::string>> env;
    if (!c.held_batch.empty()) {
      env = {{"COMSPEC", (side / "interpreter").string()},
             {"LOG", (side / "log").string()},
             {"PIDS", sleeping.pid_file().string()},
             {"HANG", c.held_batch}};
    }

    BackgroundKinlist kinlist(dir, kinlist_environment(env));
    if (c.held_batch.empty()) {
      std::this_thread::sleep_for(c.delay);
    } else {
      sleeping.wait_for(1);
    }
    kinlist.send(c.signal);
    const int status = kinlist.wait(20s);
    ASSERT_NE(status, -1) << "the killed run did not end";
    const std::string index = read_file(dir / "index.htm");
    EXPECT_TRUE(index == old_index || index == expected_family_index())
        << "index.htm of " << index.size() << " bytes";
    if (status != 0 && index == expected_family_index()) ++killed_with_the_new_index;
    for (const std::string& name : list_dir(dir.path())) {
      if (name.starts_with(".index.htm.kinlist-")) ++killed_while_writing_the_index;
    }

    // The batches of the killed run end (or are ended), and the lock with
    // them; a later run waits for that, then leaves the directory as a run
    // must.
    sleeping.kill_all();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!lock_is_free(dir.path()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
    const ProcessResult later = run_kinlist(dir);
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(read_file(dir / "index.htm"), expected_family_index());
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
  // How many runs the signal met while the new index was being written, and
  // after it was in place: the spread of moments reaches both.
  RecordProperty("killed_while_writing_the_index", killed_while_writing_the_index);
  RecordProperty("killed_after_the_index_was_renamed", killed_with_the_new_index);
}

// Ctrl+C at 40 moments spread at random over runs of 601 pages, each
// started on an index of kinlist's that a hand edited: the index is then
// that one, left as it was (and the run says so and ends with status 1),
// or the whole new one, never one that lacks info marks. Before, 5 of 40
// such moments left an index without the marks of the pages not copied.
TEST(FaultTest, CtrlCAtAnyMomentOfARunLeavesTheOldIndexOrWritesTheWholeOne) {
  TempDir dir;
  for (int i = 0; i < 601; ++i) {
    write_file(dir / ("1900_p" + std::to_string(1000 + i) + ".htm"), page_with_info(1 + i % 5));
  }
  const auto pages = user_files(dir);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run_kinlist(dir).status, 0);
  const auto one_run = std::chrono::steady_clock::now() - start;
  const std::string whole = read_file(dir / "index.htm");
  std::string edited = whole;
  edited.insert(edited.find("<HR>"), "<P>Our family, kept by aunt Grietje</P>\r\n");

  std::mt19937 random(20);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(one_run).count() * 3 / 2);
  int kept = 0;
  int written = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const std::chrono::microseconds at(moment(random));
    SCOPED_TRACE("Ctrl+C after " + std::to_string(at.count()) + " us");
    write_file(dir / "index.htm", edited);
    BackgroundKinlist kinlist(dir, kinlist_environment());
    std::this_thread::sleep_for(at);
    kinlist.press_ctrl_c();
    const int status = kinlist.wait(20s);
    ASSERT_NE(status, -1) << "the run did not end";
    const std::string index = read_file(dir / "index.htm");
    if (index == whole) {
      ++written;
      // A Ctrl+C that comes once the run has let go of it, as the program
      // ends, ends the program there.
      EXPECT_TRUE(status == 0 || status == 128 + SIGINT) << status << ": " << kinlist.err();
      if (status == 0) {
        EXPECT_TRUE(kinlist.err().ends_with(index_written_line(601))) << kinlist.err();
      }
    } else {
      EXPECT_EQ(index, edited) << "index.htm of " << index.size() << " bytes, "
                               << entries(index).size() << " entries:\n"
                               << kinlist.err();
      ++kept;
      // Ended by the signal before it could take it, or having said that
      // the index was left as it was.
      if (status != 128 + SIGINT) {
        EXPECT_EQ(status, 1);
        EXPECT_NE(kinlist.err().find("index.htm was left as it was"), std::string::npos)
            << kinlist.err();
        EXPECT_NE(kinlist.err().find("run kinlist again"), std::string::npos) << kinlist.err();
      }
    }
    // The cleanup batch may still run when kinlist has ended; once it has
    // let go of the lock, no working file is left.
    EXPECT_TRUE(wait_until([&] { return lock_is_free(dir.path()); }));
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
  RecordProperty("moments_that_left_the_old_index", kept);
  RecordProperty("moments_that_wrote_the_whole_index", written);
}

// A page that cannot be read, since it is another user's, or chmod 000: a
// cause that another run would not mend. It is named with the system's
// reason, the status is 1, and the index is written, over an index of
// kinlist's too.
TEST(FaultTest, APageThatCannotBeReadIsNamedAndTheIndexIsWritten) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(2));
  write_file(dir / "1901_b.htm", page_with_info(3));
  write_file(dir / "1902_c.htm", page_with_info(4));
  write_file(dir / "index.htm", earlier_index());
  fs::permissions(dir / "1900_a.htm", fs::perms::none);
  fs::permissions(dir / "1901_b.htm", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
  ASSERT_EQ(::chown((dir / "index.htm").c_str(), nobody, nobody), 0);
  ASSERT_EQ(::chown((dir / "1900_a.htm").c_str(), nobody, nobody), 0);
  const auto pages = user_files(dir);

  const ProcessResult result = programs.run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, nine_lines);
  const std::string lacks =
      "\" cannot be read: Permission denied; its entry in index.htm has no info mark, and its "
      "parents are missing from the chart\n";
  EXPECT_EQ(result.err, "kinlist: the page \"1900_a.htm" + lacks +
                            "kinlist: the page \"1901_b.htm" + lacks +
                            "kinlist: index.htm was written: it lists 3 pages; 2 pages have no "
                            "info mark there and no parents in the chart, since they cannot be "
                            "read.\n");
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_a.htm", 0), entry("1901_b.htm", 0),
                                      entry("1902_c.htm", 4)}));
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  fs::permissions(dir / "1900_a.htm", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

struct WorkingNameCase {
  const char* label;
  // Puts something other than a file of the run's own at `name`; `outside`
  // is a file elsewhere that it may point to.
  void (*make)(const fs::path& name, const fs::path& outside);
};

TEST(FaultTest, LinksAndOddFilesAtTheWorkingNamesAreReplacedNotWrittenThrough) {
  const std::vector<std::string> working_names = {"dir.bat", "dir2.bat", "dir3.bat",
                                                  "temp",    "temp599",  "temp600"};
  const std::vector<WorkingNameCase> cases = {
      {"a symbolic link to a file outside",
       [](const fs::path& name, const fs::path& outside) { fs::create_symlink(outside, name); }},
      {"a hard link to a file outside",
       [](const fs::path& name, const fs::path& outside) { fs::create_hard_link(outside, name); }},
      {"a dangling symbolic link",
       [](const fs::path& name, const fs::path& outside) {
         fs::create_symlink(outside.string() + ".missing", name);
       }},
      {"a FIFO", [](const fs::path& name, const fs::path&) { ::mkfifo(name.c_str(), 0644); }},
  };
  for (const WorkingNameCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    TempDir elsewhere;
    write_file(dir / "1900_a.htm", page_with_info(2));
    write_file(dir / "1901_b.htm", page_with_info(3));
    for (const std::string& name : working_names) {
      write_file(elsewhere / name, "notes of the user's, kept elsewhere\n");
      c.make(dir / name, elsewhere / name);
    }
    const auto outside_before = snapshot(elsewhere.path());
    const auto pages = user_files(dir);

    const ProcessResult result = run_kinlist(dir);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, index_written_line(2));
    EXPECT_EQ(entries(read_file(dir / "index.htm")),
              (std::vector<std::string>{entry("1900_a.htm", 2), entry("1901_b.htm", 3)}));
    EXPECT_EQ(snapshot(elsewhere.path()), outside_before) << "nothing was written through";
    EXPECT_EQ(list_dir(elsewhere.path()), working_names) << "no missing target was made";
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
}

struct IndexCase {
  const char* label;
  // Makes index.htm; `elsewhere` is a directory outside.
  void (*make)(const TempDir& dir, const TempDir& elsewhere);
  // Checks the result beside index.htm itself.
  void (*check)(const TempDir& dir, const TempDir& elsewhere);
};

TEST(FaultTest, TheIndexIsReplacedWholeUnlessItIsALinkOrNoRegularFile) {
  const std::vector<IndexCase> cases = {
      {"absent", [](const TempDir&, const TempDir&) {},
       [](const TempDir& dir, const TempDir&) {
         EXPECT_EQ(fs::status(dir / "index.htm").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read)
             << "the permissions of a new file (umask 022)";
       }},
      {"a regular file keeps its permissions",
       [](const TempDir& dir, const TempDir&) {
         write_file(dir / "index.htm", earlier_index());
         fs::permissions(dir / "index.htm", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::group_write);
       },
       [](const TempDir& dir, const TempDir&) {
         EXPECT_EQ(fs::status(dir / "index.htm").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::group_write);
       }},
      {"a hard link: its other name keeps the old index",
       [](const TempDir& dir, const TempDir& elsewhere) {
         write_file(elsewhere / "kept.htm", earlier_index());
         fs::create_hard_link(elsewhere / "kept.htm", dir / "index.htm");
       },
       [](const TempDir&, const TempDir& elsewhere) {
         EXPECT_EQ(read_file(elsewhere / "kept.htm"), earlier_index());
       }},
      {"a symbolic link is written through",
       [](const TempDir& dir, const TempDir& elsewhere) {
         write_file(elsewhere / "published.htm", earlier_index());
         fs::create_symlink(elsewhere / "published.htm", dir / "index.htm");
       },
       [](const TempDir& dir, const TempDir& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(dir / "index.htm"));
         EXPECT_EQ(read_file(elsewhere / "published.htm"), expected_family_index());
       }},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    TempDir elsewhere;
    copy_example_family(dir);
    c.make(dir, elsewhere);
    const ProcessResult result =
        run_process({"/bin/sh", "-c", "umask 022; exec \"$0\"", kinlist_binary()},
                    {.cwd = dir.path(), .env = kinlist_environment()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(dir / "index.htm"), expected_family_index());
    c.check(dir, elsewhere);
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  }
}

// The number of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(FaultTest, WhatKilledRunsLeftIsRemovedAndNothingElse) {
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(2));
  const std::string megabyte(1 << 20, 'x');
  const std::string ended = std::to_string(ended_process());
  // Left by killed runs and interpreters: a part of an index, of an export
  // and of a copy, a stale listing and working copy, batch files.
  const std::vector<std::string> left = {".index.htm.kinlist-Ab12Cd",
                                         ".index.htm.kinlist-" + ended + "-Ab12Cd",
                                         ".family.ged.kinlist-" + ended + "-Cd34Ef",
                                         ".kinlist-cmd-" + ended + "-0",
                                         "temp",
                                         "temp600",
                                         "dir2.bat",
                                         "dir3.bat"};
  for (const std::string& name : left) write_file(dir / name, megabyte);
  // The user's own, under names that only look alike, and under the name of
  // a working copy that this directory's one page does not use; and the
  // hidden file of an export into this folder that is still being written
  // by a process that runs (this one).
  const std::string live = ".family.ged.kinlist-" + std::to_string(::getpid()) + "-Gh56Ij";
  const std::vector<std::string> users = {
      ".notes", "temp601", "temporary.txt", "dir4.bat", ".index.htm", "temp5", live};
  for (const std::string& name : users) write_file(dir / name, "mine\n");
  fs::create_directory(dir / "temp7");
  const auto mine = snapshot(dir.path());

  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(entries(read_file(dir / "index.htm")), std::vector<std::string>{entry("1900_a.htm", 2)})
      << "the stale copy in temp600 is not read for the page";
  EXPECT_EQ(list_dir(dir.path()),
            (std::vector<std::string>{live, ".index.htm", ".notes", "1900_a.htm", "dir4.bat",
                                      "index.htm", "temp5", "temp601", "temp7", "temporary.txt"}));
  for (const std::string& name : users) EXPECT_EQ(read_file(dir / name), mine.at(name)) << name;
}

struct MessageCase {
  const char* label;
  // The COMSPEC value; "SIDE" in it stands for a directory of the test's.
  std::string comspec;
  int status;
  std::string err;
};

TEST(FaultTest, TheInterpreterMessagesSayWhatHappened) {
  TempDir side;
  // A program on PATH, and one in the directory of the pages that no run
  // may start: a name without a "/" is looked up in PATH only.
  make_executable(side / "my-cmd",
                  "#!/bin/sh\ntouch \"$MARKS/my-cmd\"\nexec \"$KINLIST_CMD\" \"$@\"\n");
  const std::vector<MessageCase> cases = {
      {"a path that does not exist", "/nonexistent/interpreter", 1,
       "kinlist: no directory listing was made: the command interpreter "
       "\"/nonexistent/interpreter\" could not be started: No such file or directory\n"},
      {"a file that is no program", "/etc/passwd", 1,
       "kinlist: no directory listing was made: the command interpreter \"/etc/passwd\" could "
       "not be started: Permission denied\n"},
      {"a name that is in no directory of PATH", "no-such-kinlist-cmd", 1,
       "kinlist: no directory listing was made: the command interpreter \"no-such-kinlist-cmd\" "
       "could not be started: there is no such program in PATH\n"},
      {"a name only the directory of the pages holds", "evil-cmd", 1,
       "kinlist: no directory listing was made: the command interpreter \"evil-cmd\" could not "
       "be started: there is no such program in PATH\n"},
      {"a name found in PATH", "my-cmd", 0, index_written_line(1)},
      {"an empty value counts as none: kinlist-cmd beside kinlist", "", 0, index_written_line(1)},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    TempDir marks;
    write_file(dir / "1900_a.htm", page_with_info(1));
    write_file(dir / "index.htm", earlier_index());
    make_executable(dir / "evil-cmd", "#!/bin/sh\ntouch \"$MARKS/evil-cmd\"\n");
    const ProcessResult result =
        run_kinlist(dir, {.env = {{"COMSPEC", c.comspec},
                                  {"PATH", side.path().string() + ":/usr/bin:/bin"},
                                  {"MARKS", marks.path().string()}}});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_FALSE(fs::exists(marks / "evil-cmd")) << "a program in the directory was started";
    if (c.status == 0) {
      EXPECT_EQ(result.out, nine_lines);
      EXPECT_EQ(entries(read_file(dir / "index.htm")),
                std::vector<std::string>{entry("1900_a.htm", 1)});
      EXPECT_EQ(fs::exists(marks / "my-cmd"), c.comspec == "my-cmd");
      EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    } else {
      EXPECT_EQ(result.out, as_printed(listing_message_lines()));
      EXPECT_EQ(read_file(dir / "index.htm"), earlier_index());
      EXPECT_EQ(list_dir(dir.path()),
                (std::vector<std::string>{"1900_a.htm", "evil-cmd", "index.htm"}))
          << "not even the listing batch is left";
    }
  }
}

TEST(FaultTest, HelpAndVersionOnAFullOutputEndWithStatusOne) {
  for (const std::string argument : {"--help", "--version"}) {
    SCOPED_TRACE(argument);
    TempDir dir;
    const ProcessResult result =
        run_process({"/bin/sh", "-c", "exec \"$0\" \"$1\" > /dev/full", kinlist_binary(), argument},
                    {.cwd = dir.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "kinlist: write error: No space left on device\n");
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{});
  }
}

struct HostileName {
  const char* label;
  std::string file;
  // The name the index shows: the file name cut after its last blank
  // before ".htm", at most 200 bytes.
  std::string in_index;
  // Its link in the index, the name escaped in the target and in the text.
  std::string link;
  // False when that name names no file, so that the page cannot be copied.
  bool scanned;
};

TEST(FaultTest, HostilePageNamesRunNothingAndReachTheIndexEscaped) {
  const std::string long_name = "1910_" + std::string(246, 'n') + ".htm";
  auto plain_link = [](const std::string& name) {
    return "<A HREF=\"" + name + "\">" + name + "</A>";
  };
  const std::vector<HostileName> cases = {
      {"blanks", "1900 a b.htm", "b.htm", plain_link("b.htm"), false},
      {"quotes", "1901_it's_\"quoted\".htm", "1901_it's_\"quoted\".htm",
       "<A HREF=\"1901_it's_%22quoted%22.htm\">1901_it's_&quot;quoted&quot;.htm</A>", true},
      {"markup", "1902_<i>&amp;.htm", "1902_<i>&amp;.htm",
       "<A HREF=\"1902_%3Ci%3E%26amp;.htm\">1902_&lt;i&gt;&amp;amp;.htm</A>", true},
      {"semicolon", "1903_;touch${IFS}pwned1;.htm", "1903_;touch${IFS}pwned1;.htm",
       plain_link("1903_;touch${IFS}pwned1;.htm"), true},
      {"pipe", "1904_|touch${IFS}pwned2|.htm", "1904_|touch${IFS}pwned2|.htm",
       plain_link("1904_|touch${IFS}pwned2|.htm"), true},
      {"command substitution with a blank", "1905_$(touch pwned3).htm", "pwned3).htm",
       plain_link("pwned3).htm"), false},
      {"command substitution", "1906_$(touch${IFS}pwned4).htm", "1906_$(touch${IFS}pwned4).htm",
       plain_link("1906_$(touch${IFS}pwned4).htm"), true},
      {"backquotes", "1907_`touch${IFS}pwned5`.htm", "1907_`touch${IFS}pwned5`.htm",
       plain_link("1907_`touch${IFS}pwned5`.htm"), true},
      {"leading dash", "-1908_dash.htm", "-1908_dash.htm", plain_link("-1908_dash.htm"), true},
      {"255 bytes", long_name, long_name.substr(0, 200), plain_link(long_name.substr(0, 200)),
       false},
      {"bytes above 127, not UTF-8", "1911_\xe9\xff\xfe\x80.htm", "1911_\xe9\xff\xfe\x80.htm",
       "<A HREF=\"1911_%E9%FF%FE%80.htm\">1911_&#xE9;&#xFF;&#xFE;&#x20AC;.htm</A>", true},
      {"a tab, which is no blank", "1912_tab\there.htm", "1912_tab\there.htm",
       "<A HREF=\"1912_tab%09here.htm\">1912_tab&#x2409;here.htm</A>", true},
      {"wildcards", "1913_star*and?.htm", "1913_star*and?.htm",
       "<A HREF=\"1913_star*and%3F.htm\">1913_star*and?.htm</A>", true},
      {"a backslash and a redirection", "1914_back\\slash>x.htm", "1914_back\\slash>x.htm",
       "<A HREF=\"1914_back%5Cslash%3Ex.htm\">1914_back\\slash&gt;x.htm</A>", true},
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> expected;  // name in the index, entry
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int info_lines = static_cast<int>(i) + 1;
    write_file(dir / cases[i].file, page_with_info(info_lines));
    expected.emplace_back(cases[i].in_index,
                          entry_of_link(cases[i].link, cases[i].scanned ? info_lines : 0));
  }
  std::sort(expected.begin(), expected.end());
  const auto pages = user_files(dir);
  ASSERT_EQ(pages.size(), cases.size());

  const ProcessResult result = run_kinlist(dir);
  // The name of 255 bytes is named, as the index holds only 200 bytes of
  // it; a name that names no file otherwise could not be copied by any run,
  // and nothing is missing.
  ASSERT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.err,
            "kinlist: the name of the page \"" + long_name +
                "\" is 255 bytes long, more than the 200 of a page name in index.htm: its entry "
                "there is cut to the first 200 bytes and does not lead to the page, which has no "
                "info mark there and no parents in the chart; shorten the name to 200 bytes or "
                "fewer\nkinlist: index.htm was written: it lists " +
                std::to_string(cases.size()) +
                " pages; 1 page has no info mark there and no parents in the chart, since its "
                "name is longer than 200 bytes.\n");
  const std::vector<std::string> found = entries(read_file(dir / "index.htm"));
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i], expected[i].second) << "entry " << i;
  }
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  for (const std::string& name : list_dir(dir.path())) {
    EXPECT_FALSE(name.starts_with("pwned")) << "a page name was run as a command: " << name;
  }
}

// The same bytes on every run: a linear congruential generator.
std::string binary_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST(FaultTest, HostilePageContentsAreReadWithoutHarm) {
  TempDir dir;
  constexpr std::size_t fifty_megabytes = 50u << 20;
  write_file(dir / "1900_big.htm", "<b>documents</b>\n" + std::string(fifty_megabytes, 'x'));
  write_file(dir / "1901_nul.htm", "<b>documents</b>\na\0b\n\0\0\0\n<HR>\n"s);
  write_file(dir / "1902_binary.htm", binary_bytes(256 * 1024));
  // 605 pages in all: the four greatest names find no slot.
  for (int i = 0; i < 602; ++i) {
    write_file(dir / ("2000_p" + std::to_string(1000 + i) + ".htm"), page_with_info(1));
  }
  const auto pages = user_files(dir);

  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, index_written_line(601));
  EXPECT_NE(result.out.find("\n 4 pages were left out: the index holds at most 601 pages.\n"),
            std::string::npos)
      << result.out;
  const std::vector<std::string> found = entries(read_file(dir / "index.htm"));
  ASSERT_EQ(found.size(), 601u);
  // The line without a line feed is read in pieces of 261 bytes, the last
  // one shorter: 52428800 = 200876 × 261 + 164.
  EXPECT_EQ(found[0], entry("1900_big.htm", 200877));
  EXPECT_EQ(found[1], entry("1901_nul.htm", 2));
  EXPECT_EQ(found[2], entry("1902_binary.htm", 0));
  EXPECT_EQ(found[3], entry("2000_p1000.htm", 1));
  EXPECT_EQ(found[600], entry("2000_p1597.htm", 1));
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

TEST(FaultTest, EntriesThatAreNoRegularFilesBlockNothing) {
  TempDir dir;
  write_file(dir / "1900_page.htm", page_with_info(1));
  write_file(dir / "target.txt", page_with_info(2));
  fs::create_symlink("target.txt", dir / "1901_link.htm");
  fs::create_symlink("missing.htm", dir / "1902_dangling.htm");
  fs::create_directory(dir / "1903_directory.htm");
  ASSERT_EQ(::mkfifo((dir / "x.htm").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir / "kinlist.txt").c_str(), 0644), 0);
  const auto files = user_files(dir);
  const auto entries_before = list_dir(dir.path());

  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result = run_kinlist(dir);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, index_written_line(2));
  EXPECT_LT(took, 5s) << "no open waits for a writer of a FIFO";
  // A link counts by what it points to: the link to a page is a page; a
  // dangling link, a directory and a FIFO are no pages.
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_page.htm", 1), entry("1901_link.htm", 2)}));
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm"))[3], "INDEX " + nine_spaces + "<BR>")
      << "a FIFO named kinlist.txt is no settings file";
  EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(files, user_files(dir)), std::vector<std::string>{});
  auto entries_after = list_dir(dir.path());
  std::erase(entries_after, "index.htm");
  EXPECT_EQ(entries_after, entries_before);
  EXPECT_EQ(fs::read_symlink(dir / "1901_link.htm"), "target.txt");
  EXPECT_EQ(fs::read_symlink(dir / "1902_dangling.htm"), "missing.htm");
  EXPECT_TRUE(fs::is_fifo(dir / "x.htm"));
  EXPECT_TRUE(fs::is_fifo(dir / "kinlist.txt"));
  EXPECT_TRUE(fs::is_directory(dir / "1903_directory.htm"));
}

}  // namespace
}  // namespace kinlist::testing
