#include "cmd/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "test_support.h"

namespace kinlist {
namespace {

using testing::TempDir;
using testing::write_file;

// A stop that comes while the stops are held back is taken as the hold
// ends: the file made and noted meanwhile is removed, and the process ends
// by the signal. The stop is sent from within the hold, so it is known to
// come in the middle of it. In a child process, since it ends by the stop.
TEST(StopSignalsTest, AStopWhileHeldIsTakenWhenTheHoldEnds) {
  for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string label = strsignal(stop);
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(101);
      install_stop_handlers();
      {
        const HeldStops held;
        ::raise(stop);
        write_file("new", "part");
        note_unfinished_file("new");
        write_file("held", "the stop did not end the process at once");
      }
      ::_exit(102);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << label;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << label << ": " << status;
    EXPECT_TRUE(std::filesystem::exists(dir / "held")) << label;
    EXPECT_FALSE(std::filesystem::exists(dir / "new")) << label;
  }
}

}  // namespace
}  // namespace kinlist
