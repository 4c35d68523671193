#include "host/process_batch_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kinlist {
namespace {

// How long to sleep at a time while waiting for an end that no descriptor
// shows.
constexpr long end_poll_ms = 5;

}  // namespace

ProcessBatchRunner::ProcessBatchRunner(std::string interpreter)
    : interpreter_(std::move(interpreter)) {}

ProcessBatchRunner::~ProcessBatchRunner() {
  for (Child& child : children_) {
    reap(child);
    if (child.end_fd >= 0) ::close(child.end_fd);
  }
}

// Collects the exit of an ended child, so that none is left as a zombie.
bool ProcessBatchRunner::reap(Child& child) {
  if (child.ended) return true;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG) != 0) {
    child.ended = errno == ECHILD;
    return child.ended;
  }
  child.ended = info.si_pid == child.pid;
  if (child.ended) child.by_signal = info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED;
  return child.ended;
}

bool ProcessBatchRunner::wait_for_end(Child& child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!reap(child)) {
    // Rounded up, so that the wait never ends before its bound.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (child.end_fd >= 0) {
      pollfd end{child.end_fd, POLLIN, 0};
      ::poll(&end, 1, static_cast<int>(left.count()));
    } else {
      const timespec pause{0, end_poll_ms * 1000000L};
      ::nanosleep(&pause, nullptr);
    }
  }
  return true;
}

void ProcessBatchRunner::run_batch(const std::string& batch_name) {
  for (Child& child : children_) reap(child);
  start_failure_.clear();
  if (interpreter_.find('/') == std::string::npos) {
    start_failure_ = "there is no such program in PATH";
    return;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // A descriptor duplicated onto itself loses its close-on-exec flag in the
  // child only.
  if (passed_on_ > 2) posix_spawn_file_actions_adddup2(&actions, passed_on_, passed_on_);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own session, so that a Ctrl+C in the terminal does not reach it and
  // a stop reaches its whole process group; the default signal handling,
  // whatever ours is. Until the child has made its session it is still in
  // our process group, and a Ctrl+C pressed in that moment reaches it too:
  // SIGINT stays blocked in the batch, so that such a one is held and never
  // ends it. Nothing else sends it SIGINT; a stop is SIGTERM.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &blocked);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::string path = interpreter_;
  std::string switch_text = "/c";
  std::string batch = batch_name;
  char* argv[] = {path.data(), switch_text.data(), batch.data(), nullptr};
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);

  if (failed) {
    start_failure_ = std::strerror(failed);
    return;
  }
  // A descriptor that becomes readable when the child ends, so that a wait
  // can sleep on it; -1 where the system has none.
  const int end_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  children_.push_back({pid, end_fd, false, false, false});
}

bool ProcessBatchRunner::last_batch_ended() {
  if (!start_failure_.empty() || children_.empty()) return true;
  return reap(children_.back());
}

int ProcessBatchRunner::last_batch_end_fd() const {
  if (!start_failure_.empty() || children_.empty() || children_.back().ended) return -1;
  return children_.back().end_fd;
}

void ProcessBatchRunner::stop_last_batch() {
  if (last_batch_ended()) return;
  Child& child = children_.back();
  child.stopped = true;
  // The batch leads its own session, so its process group has its number;
  // the group takes in whatever the interpreter started.
  ::kill(-child.pid, SIGTERM);
  if (wait_for_end(child, stop_grace)) return;
  ::kill(-child.pid, SIGKILL);
  wait_for_end(child, kill_grace);
}

BatchEnd ProcessBatchRunner::last_batch_end() {
  if (!start_failure_.empty()) return BatchEnd::not_started;
  if (children_.empty()) return BatchEnd::finished;
  Child& child = children_.back();
  reap(child);
  return child.stopped || child.by_signal ? BatchEnd::interrupted : BatchEnd::finished;
}

}  // namespace kinlist
