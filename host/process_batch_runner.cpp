#include "host/process_batch_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kinlist {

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
  return child.ended;
}

void ProcessBatchRunner::run_batch(const std::string& batch_name) {
  for (Child& child : children_) reap(child);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own session, so that a Ctrl+C in the terminal does not reach it;
  // the default signal handling and an empty mask, whatever ours are.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigset_t empty;
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &empty);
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

  last_start_failed_ = failed != 0;
  if (failed) return;
  // A descriptor that becomes readable when the child ends, so that a wait
  // can sleep on it; -1 where the system has none.
  const int end_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  children_.push_back({pid, end_fd, false});
}

bool ProcessBatchRunner::last_batch_ended() {
  if (last_start_failed_ || children_.empty()) return true;
  return reap(children_.back());
}

int ProcessBatchRunner::last_batch_end_fd() const {
  if (last_start_failed_ || children_.empty() || children_.back().ended) return -1;
  return children_.back().end_fd;
}

}  // namespace kinlist
