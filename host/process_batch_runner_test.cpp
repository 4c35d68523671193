#include "host/process_batch_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "process_harness.h"
#include "test_support.h"

namespace kinlist {
namespace {

using namespace std::chrono_literals;
using testing::CurrentDir;
using testing::is_running;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

bool ends_within(ProcessBatchRunner& runner, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (runner.last_batch_ended()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

TEST(ProcessBatchRunnerTest, StartsTheInterpreterWithoutAShellAndReapsIt) {
  TempDir dir;
  CurrentDir here(dir.path());
  // A recording interpreter: saves its arguments, its session and where its
  // output goes.
  write_file("record.sh",
             "#!/bin/sh\n"
             "printf '%s|' \"$@\" > args.txt\n"
             "cut -d ' ' -f6 /proc/$$/stat > sid.txt\n"

             "where=$(readlink /proc/$$/fd/1); echo \"$where\" > out.txt\n"
             "sleep 0.2\n");
  std::filesystem::permissions("record.sh", std::filesystem::perms::owner_all);
  ProcessBatchRunner runner((dir.path() / "record.sh").string());
  const auto start = std::chrono::steady_clock::now();
  runner.run_batch("dir $(touch hacked).bat");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 150ms) << "run_batch must not wait";
  EXPECT_FALSE(runner.last_batch_ended());
  EXPECT_GE(runner.last_batch_end_fd(), 0);
  ASSERT_TRUE(ends_within(runner, 5s));
  EXPECT_EQ(read_file("args.txt"), "/c|dir $(touch hacked).bat|");
  EXPECT_FALSE(std::filesystem::exists("hacked"));
  EXPECT_NE(read_file("sid.txt"), std::to_string(::getsid(0)) + "\n");
  EXPECT_EQ(read_file("out.txt"), "/dev/null\n");
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child is left unreaped";
}

// A Ctrl+C in the terminal that reaches the batch before it has its own
// session, and so still is in kinlist's process group, is held: the batch
// starts with SIGINT, and no other signal, blocked. (A shell unblocks its
// signals when it starts, so the interpreter here is one that does not.)
TEST(ProcessBatchRunnerTest, ACtrlCMeantForKinlistNeverEndsTheBatch) {
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "needs /usr/bin/python3";
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("mask.py",
             "#!/usr/bin/python3\n"
             "status = open('/proc/self/status').read()\n"
             "open('blocked.txt', 'w').write(status.split('SigBlk:')[1].split()[0])\n");
  std::filesystem::permissions("mask.py", std::filesystem::perms::owner_all);
  ProcessBatchRunner runner((dir.path() / "mask.py").string());
  runner.run_batch("dir.bat");
  ASSERT_TRUE(ends_within(runner, 10s));
  EXPECT_EQ(runner.last_batch_end(), BatchEnd::finished);
  EXPECT_EQ(read_file("blocked.txt"), "0000000000000002") << "bit 2: SIGINT";
}

TEST(ProcessBatchRunnerTest, AStartThatFailsRaisesNothingAndSaysWhy) {
  struct Case {
    const char* label;
    std::string interpreter;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"no such file", "/nonexistent/kinlist-cmd", "No such file or directory"},
      {"no program", "/etc/passwd", "Permission denied"},
      {"a name not found in PATH, never run from the current directory", "sh",
       "there is no such program in PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProcessBatchRunner runner(c.interpreter);
    EXPECT_NO_THROW(runner.run_batch("dir.bat"));
    EXPECT_TRUE(runner.last_batch_ended());
    EXPECT_EQ(runner.last_batch_end_fd(), -1);
    EXPECT_EQ(runner.last_batch_end(), BatchEnd::not_started);
    EXPECT_EQ(runner.start_failure(), c.failure);
  }
}

struct StopCase {
  const char* label;
  std::string script;  // the interpreter
  BatchEnd end;
  std::chrono::milliseconds at_least;  // how long the stop took
};

TEST(ProcessBatchRunnerTest, ABatchIsStoppedWithWhatItStartedAndTheEndIsKnown) {
  const std::vector<StopCase> cases = {
      {"it ends by itself", "#!/bin/sh\nexit 3\n", BatchEnd::finished, 0ms},
      {"a signal from elsewhere ends it", "#!/bin/sh\nkill -KILL $$\n", BatchEnd::interrupted, 0ms},
      {"it ends on SIGTERM, and so does what it started",
       "#!/bin/sh\nsleep 60 &\necho $! > child\nwait\n", BatchEnd::interrupted, 0ms},
      {"it takes no SIGTERM: killed after the grace",
       "#!/bin/sh\ntrap '' TERM\nsleep 60 &\necho $! > child\nwhile :; do wait; done\n",
       BatchEnd::interrupted, ProcessBatchRunner::stop_grace},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    CurrentDir here(dir.path());
    write_file("interpreter.sh", c.script);
    std::filesystem::permissions("interpreter.sh", std::filesystem::perms::owner_all);
    ProcessBatchRunner runner((dir.path() / "interpreter.sh").string());
    runner.run_batch("dir2.bat");
    // Stopped once it has ended or started what it starts.
    testing::wait_until(
        [&] { return runner.last_batch_ended() || std::filesystem::exists("child"); });
    const auto start = std::chrono::steady_clock::now();
    runner.stop_last_batch();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(runner.last_batch_ended());
    EXPECT_EQ(runner.last_batch_end(), c.end);
    EXPECT_GE(took, c.at_least);
    EXPECT_LT(took, ProcessBatchRunner::stop_grace + ProcessBatchRunner::kill_grace);
    if (std::filesystem::exists("child")) {
      const pid_t child = std::stoi(read_file("child"));
      EXPECT_TRUE(testing::wait_until([&] { return !is_running(child); }))
          << "what the batch started was stopped with it";
    }
  }
}

TEST(ProcessBatchRunnerTest, TheDescriptorPassedOnIsOpenInTheBatch) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("interpreter.sh", "#!/bin/sh\nreadlink /proc/$$/fd/$FD > seen\n");
  std::filesystem::permissions("interpreter.sh", std::filesystem::perms::owner_all);
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GT(fd, 2);
  ::setenv("FD", std::to_string(fd).c_str(), 1);
  ProcessBatchRunner runner((dir.path() / "interpreter.sh").string());
  runner.pass_on_descriptor(fd);
  runner.run_batch("dir.bat");
  ASSERT_TRUE(ends_within(runner, 5s));
  ::unsetenv("FD");
  ::close(fd);
  EXPECT_EQ(read_file("seen"), std::filesystem::canonical(dir.path()).string() + "\n");
}

}  // namespace
}  // namespace kinlist
