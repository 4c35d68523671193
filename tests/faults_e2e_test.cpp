// The real kinlist and kinlist-cmd against hostile directories and failing
// hosts: a full disk, missing permissions, odd settings files, interpreters
// that die, hang or are interrupted, hostile page names and contents. Each
// test checks that no page of the user's changed and that the run ends as
// it must.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "run/working_files.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());

constexpr uid_t nobody = 65534;

// The run's own files, which it overwrites and deletes.
bool is_run_file(const std::string& name) {
  return name == index_file_name || is_temporary_file(name);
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

std::string entry(const std::string& name, int info_lines) {
  std::string line = "<A HREF=\"" + name + "\">" + name + "</A>";
  if (info_lines > 0) {
    line += " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + " + std::to_string(info_lines) +
            " lines info<FONT SIZE=3>";
  }
  return line + "<BR>";
}

// The entry lines of an index: from line 6 to the rule after them.
std::vector<std::string> entries(const std::string& index) {
  const std::vector<std::string> lines = crlf_lines(index);
  std::vector<std::string> found;
  for (std::size_t i = 5; i < lines.size() && lines[i] != "<HR>"; ++i) found.push_back(lines[i]);
  return found;
}

// --- Running as an unprivileged user -------------------------------------

// The programs, copied where the unprivileged user can run them whatever
// the permissions of the build tree, kinlist-cmd beside kinlist.
class UnprivilegedPrograms {
 public:
  UnprivilegedPrograms() {
    fs::permissions(bin_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::copy_file(kinlist_binary(), bin_ / "kinlist");
    fs::copy_file(interpreter_binary(), bin_ / "kinlist-cmd");
  }

  ProcessResult run_kinlist(const TempDir& dir) const {
    return run_process(
        {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody),
         "--regid=" + std::to_string(nobody), "--clear-groups", (bin_ / "kinlist").string()},
        {.cwd = dir.path(), .env = kinlist_environment()});
  }

 private:
  TempDir bin_;
};

// Root, setpriv, and scratch directories whose parents let others pass.
bool can_switch_user() {
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) return false;
  for (fs::path dir = fs::temp_directory_path(); !dir.empty(); dir = dir.parent_path()) {
    struct stat status {};
    if (::stat(dir.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (dir == dir.root_path()) break;
  }
  return true;
}

// --- A program started in its own process group --------------------------

// kinlist started as a terminal starts a job: in a process group of its
// own, so that a Ctrl+C can be sent to the whole group. Its output goes to
// files beside the directory.
class BackgroundKinlist {
 public:
  BackgroundKinlist(const TempDir& dir,
                    const std::map<std::string, std::optional<std::string>>& env)
      : out_(side_ / "out"), err_(side_ / "err") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    std::string path = kinlist_binary();
    char* argv[] = {path.data(), nullptr};
    std::vector<std::string> environment = environment_with(env);
    std::vector<char*> pointers;
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    const int failed =
        ::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, pointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start kinlist");
  }

  ~BackgroundKinlist() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Ctrl+C in the terminal: SIGINT to every process of the job.
  void press_ctrl_c() const { ::kill(-pid_, SIGINT); }

  // The exit status, or -1 when it has not ended within `limit`.
  int wait(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

  std::string out() const { return read_file(out_); }
  std::string err() const { return read_file(err_); }

 private:
  TempDir side_;
  fs::path out_, err_;
  pid_t pid_ = -1;
};

// True while the process runs: it exists and is no zombie waiting to be
// reaped.
bool is_running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] != 'Z';
}

// The interpreters that a test left sleeping, ended when it is over.
class SleepingInterpreters {
 public:
  const fs::path& pid_file() const { return pid_file_; }

  std::vector<pid_t> pids() const {
    std::vector<pid_t> pids;
    std::ifstream in(pid_file_);
    for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
    return pids;
  }

  void wait_for(std::size_t count) const {
    wait_until([&] { return pids().size() >= count; });
  }

  ~SleepingInterpreters() {
    for (pid_t pid : pids()) ::kill(pid, SIGKILL);
  }

 private:
  TempDir side_;
  fs::path pid_file_ = side_ / "pids";
};

// An interpreter that carries each batch out with kinlist-cmd and then,
// for the listing and the copy batch, stays on: it notes its process id in
// $PIDS and sleeps. $LOG gets the batch name and the time of each start.
const std::string hanging_interpreter =
    "#!/bin/sh\n"
    "echo \"$2 $(date +%s%N)\" >> \"$LOG\"\n"
    "\"$KINLIST_CMD\" \"$@\"\n"
    "[ \"$2\" = dir3.bat ] && exit 0\n"
    "echo $$ >> \"$PIDS\"\n"
    "exec sleep 60\n";

// --- The tests ------------------------------------------------------------

TEST(FaultTest, AFullDiskOnTheIndexIsReportedAndLeavesNoOtherFileHalfWritten) {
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
  // The batch files written before the failure are whole; the run ended
  // before the cleanup batch, so the working copies stay, complete.
  EXPECT_EQ(read_file(dir / "dir.bat"), "dir *.htm > temp\r\n");
  EXPECT_EQ(read_file(dir / "dir2.bat"), "copy 1900_a.htm temp599\r\ncopy 1901_b.htm temp600\r\n");
  EXPECT_FALSE(fs::exists(dir / "dir3.bat"));
  EXPECT_EQ(read_file(dir / "temp599"), page_with_info(1));
  EXPECT_EQ(read_file(dir / "temp600"), page_with_info(2));
}

TEST(FaultTest, ADirectoryItMayNotWriteIntoIsReportedAndNothingIsWritten) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  TempDir dir;
  write_file(dir / "1900_a.htm", page_with_info(1));
  write_file(dir / "index.htm", "an old index\r\n");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const auto before = snapshot(dir.path());

  const ProcessResult result = programs.run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "kinlist: cannot create \"dir.bat\": Permission denied\nRuntime Error -002\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}));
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
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = crlf_lines(read_file(dir / "index.htm"));
    ASSERT_EQ(lines.size(), 5u + 1 + 1 + 689 + 3);
    EXPECT_EQ(lines[3], c.title_line);
    EXPECT_EQ(lines[5], "<A HREF=\"1900_a.htm\">1900_a.htm</A>" + c.info_mark + "<BR>");
    EXPECT_EQ(lines[7], c.chart_heading);
    wait_for_cleanup(dir, Cleanup::temporary_files_gone);
    EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
    EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
  }
}

TEST(FaultTest, AnInterpreterKilledWhileItCopiesLeavesThosePagesWithoutInfoMarks) {
  TempDir dir;
  const std::vector<std::string> names = {"1900_a.htm", "1901_b.htm", "1902_c.htm", "1903_d.htm"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    write_file(dir / names[i], page_with_info(static_cast<int>(i) + 2));
  }
  const auto pages = user_files(dir);
  // Of the copy batch it carries out the first two lines, then it is
  // killed; every other batch goes to kinlist-cmd.
  TempDir side;
  make_executable(side / "interpreter",
                  "#!/bin/sh\n"
                  "if [ \"$2\" = dir2.bat ]; then\n"
                  "  head -n 2 dir2.bat | tr -d '\\r' | while read -r word source target; do\n"
                  "    cp \"$source\" \"$target\"\n"
                  "  done\n"
                  "  kill -KILL $$\n"
                  "fi\n"
                  "exec \"$KINLIST_CMD\" \"$@\"\n");

  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result =
      run_kinlist(dir, {.env = {{"COMSPEC", (side / "interpreter").string()}}});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, nine_lines);
  EXPECT_LT(took, 8s) << "the wait ends when the interpreter is gone";
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_a.htm", 2), entry("1901_b.htm", 3),
                                      entry("1902_c.htm", 0), entry("1903_d.htm", 0)}));
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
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

TEST(FaultTest, AnInterpreterThatHangsIsWaitedForOnlyTheFixedTimes) {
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
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines);
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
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
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

TEST(FaultTest, CtrlCEndsEachWaitEarlyAndTheRunGoesOn) {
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

  EXPECT_EQ(status, 0) << kinlist.err();
  EXPECT_EQ(kinlist.err(), "");
  EXPECT_EQ(kinlist.out(), nine_lines);
  EXPECT_LT(took, 5s) << "neither wait ran its full time";
  const std::vector<pid_t> interpreters = sleeping.pids();
  ASSERT_EQ(interpreters.size(), 2u);
  for (pid_t pid : interpreters) {
    EXPECT_TRUE(is_running(pid)) << "the Ctrl+C did not reach the interpreter in its own session";
  }
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_a.htm", 2), entry("1901_b.htm", 1)}));
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(changed_files(pages, user_files(dir)), std::vector<std::string>{});
}

struct HostileName {
  const char* label;
  std::string file;
  // The name the index shows: the file name cut after its last blank
  // before ".htm", at most 200 bytes.
  std::string in_index;
  // False when that name names no file, so that the page cannot be copied.
  bool scanned;
};

TEST(FaultTest, HostilePageNamesRunNothingAndReachTheIndexByteForByte) {
  const std::string long_name = "1910_" + std::string(246, 'n') + ".htm";
  const std::vector<HostileName> cases = {
      {"blanks", "1900 a b.htm", "b.htm", false},
      {"quotes", "1901_it's_\"quoted\".htm", "1901_it's_\"quoted\".htm", true},
      {"markup", "1902_<i>&amp;.htm", "1902_<i>&amp;.htm", true},
      {"semicolon", "1903_;touch${IFS}pwned1;.htm", "1903_;touch${IFS}pwned1;.htm", true},
      {"pipe", "1904_|touch${IFS}pwned2|.htm", "1904_|touch${IFS}pwned2|.htm", true},
      {"command substitution with a blank", "1905_$(touch pwned3).htm", "pwned3).htm", false},
      {"command substitution", "1906_$(touch${IFS}pwned4).htm", "1906_$(touch${IFS}pwned4).htm",
       true},
      {"backquotes", "1907_`touch${IFS}pwned5`.htm", "1907_`touch${IFS}pwned5`.htm", true},
      {"leading dash", "-1908_dash.htm", "-1908_dash.htm", true},
      {"255 bytes", long_name, long_name.substr(0, 200), false},
      {"bytes above 127, not UTF-8", "1911_\xe9\xff\xfe\x80.htm", "1911_\xe9\xff\xfe\x80.htm",
       true},
      {"a tab, which is no blank", "1912_tab\there.htm", "1912_tab\there.htm", true},
      {"wildcards", "1913_star*and?.htm", "1913_star*and?.htm", true},
      {"a backslash and a redirection", "1914_back\\slash>x.htm", "1914_back\\slash>x.htm", true},
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> expected;  // name in the index, entry
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int info_lines = static_cast<int>(i) + 1;
    write_file(dir / cases[i].file, page_with_info(info_lines));
    expected.emplace_back(cases[i].in_index,
                          entry(cases[i].in_index, cases[i].scanned ? info_lines : 0));
  }
  std::sort(expected.begin(), expected.end());
  const auto pages = user_files(dir);
  ASSERT_EQ(pages.size(), cases.size());

  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> found = entries(read_file(dir / "index.htm"));
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i], expected[i].second) << "entry " << i;
  }
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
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
  EXPECT_EQ(result.err, "");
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
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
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
  EXPECT_EQ(result.err, "");
  EXPECT_LT(took, 5s) << "no open waits for a writer of a FIFO";
  // A link counts by what it points to: the link to a page is a page; a
  // dangling link, a directory and a FIFO are no pages.
  EXPECT_EQ(entries(read_file(dir / "index.htm")),
            (std::vector<std::string>{entry("1900_page.htm", 1), entry("1901_link.htm", 2)}));
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm"))[3], "INDEX " + nine_spaces + "<BR>")
      << "a FIFO named kinlist.txt is no settings file";
  wait_for_cleanup(dir, Cleanup::temporary_files_gone);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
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
