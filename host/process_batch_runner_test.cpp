#include "host/process_batch_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "test_support.h"

namespace kinlist {
namespace {

using namespace std::chrono_literals;
using testing::CurrentDir;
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

TEST(ProcessBatchRunnerTest, AStartThatFailsRaisesNothingAndCountsAsEnded) {
  ProcessBatchRunner runner("/nonexistent/kinlist-cmd");
  EXPECT_NO_THROW(runner.run_batch("dir.bat"));
  EXPECT_TRUE(runner.last_batch_ended());
  EXPECT_EQ(runner.last_batch_end_fd(), -1);
}

}  // namespace
}  // namespace kinlist
