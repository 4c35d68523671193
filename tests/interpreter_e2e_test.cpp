// Runs the real kinlist-cmd, as kinlist starts it, in fresh directories.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

extern char** environ;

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

// The real interpreter on a batch in `dir`, in the background, with the
// default action for every stop signal and its output on /dev/null.
class BackgroundInterpreter {
 public:
  BackgroundInterpreter(const std::filesystem::path& dir, const std::string& batch) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    for (int fd = 0; fd <= 2; ++fd) {
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, stop);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string path = interpreter_binary();
    std::string run_switch = "/c";
    std::string name = batch;
    char* argv[] = {path.data(), run_switch.data(), name.data(), nullptr};
    const int failed = ::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) pid_ = -1;
  }
  ~BackgroundInterpreter() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  BackgroundInterpreter(const BackgroundInterpreter&) = delete;
  BackgroundInterpreter& operator=(const BackgroundInterpreter&) = delete;

  pid_t pid() const { return pid_; }
  bool has_ended() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_ && (end_status_ = status, true);
  }
  // Waits for the end; the raw status as waitpid gives it.
  int wait() {
    if (end_status_ < 0) ::waitpid(pid_, &end_status_, 0);
    pid_ = -1;
    return end_status_;
  }

 private:
  pid_t pid_ = -1;
  int end_status_ = -1;
};

off_t size_of(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// Stopped in the middle of a copy, the interpreter removes the copy it has
// not finished, runs no further line and ends by the signal it was sent.
// The interpreter is held (SIGSTOP) as soon as its copy appears, so the
// signal is known to come in the middle of the copy; should the copy have
// been complete by then, the round is taken again.
TEST(InterpreterEndToEndTest, StopRemovesTheUnfinishedCopy) {
  constexpr off_t source_size = off_t{256} << 20;
  for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string label = strsignal(stop);
    TempDir dir;
    {
      // Sparse: it takes no room on the disk, and reads as zeros.
      write_file(dir / "big.htm", "");
      ASSERT_EQ(::truncate((dir / "big.htm").c_str(), source_size), 0);
    }
    write_file(dir / "small.htm", "small");
    write_file(dir / "dir2.bat", "copy big.htm temp1\r\ncopy small.htm temp2\r\n");
    bool stopped_mid_copy = false;
    for (int round = 0; round < 5 && !stopped_mid_copy; ++round) {
      std::filesystem::remove(dir / "temp1");
      BackgroundInterpreter interpreter(dir.path(), "dir2.bat");
      ASSERT_GT(interpreter.pid(), 0) << label;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (size_of(dir / "temp1") < 0 && !interpreter.has_ended() &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      ASSERT_EQ(::kill(interpreter.pid(), SIGSTOP), 0) << label;
      int held = 0;
      ASSERT_EQ(::waitpid(interpreter.pid(), &held, WUNTRACED), interpreter.pid()) << label;
      ASSERT_TRUE(WIFSTOPPED(held)) << label << ": the interpreter ended before its copy began";
      const off_t copied = size_of(dir / "temp1");
      stopped_mid_copy = copied >= 0 && copied < source_size;
      ::kill(interpreter.pid(), stop);
      ::kill(interpreter.pid(), SIGCONT);
      const int status = interpreter.wait();
      if (!stopped_mid_copy) continue;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << label << ": " << status;
      EXPECT_EQ(list_dir(dir.path()),
                (std::vector<std::string>{"big.htm", "dir2.bat", "small.htm"}))
          << label << ": no copy is left, and the next line did not run";
    }
    EXPECT_TRUE(stopped_mid_copy) << label << ": every copy was complete before it was held";
  }
}

}  // namespace
}  // namespace kinlist::testing
