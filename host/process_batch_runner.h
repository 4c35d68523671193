#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/batch_runner.h"

namespace kinlist {

// Starts the interpreter as a process of its own: no shell, the argument
// vector {interpreter, "/c", batch}, standard input, output and error on
// /dev/null, in a new session so that a Ctrl+C in the terminal does not
// reach it, and so that it can be stopped with everything it started.
class ProcessBatchRunner final : public BatchRunner {
 public:
  // How long a batch told to stop (SIGTERM) has to end before it is killed
  // (SIGKILL), and how long its end is waited for after that.
  static constexpr std::chrono::milliseconds stop_grace{3000};
  static constexpr std::chrono::milliseconds kill_grace{2000};

  // An interpreter named without a "/" is one that was not found in PATH:
  // it is never started, so that no file of that name in the current
  // directory runs in its place.
  explicit ProcessBatchRunner(std::string interpreter);
  // Reaps the batches that have ended; one still running is left to run on.
  ~ProcessBatchRunner() override;
  ProcessBatchRunner(const ProcessBatchRunner&) = delete;
  ProcessBatchRunner& operator=(const ProcessBatchRunner&) = delete;

  // Every batch started from now on gets the descriptor `fd` as it is, open
  // under the same number (such as the lock on the directory, which then
  // lasts as long as the batch does). -1 passes nothing on.
  void pass_on_descriptor(int fd) { passed_on_ = fd; }

  void run_batch(const std::string& batch_name) override;
  bool last_batch_ended() override;
  std::string interpreter() const override { return interpreter_; }
  int last_batch_end_fd() const override;
  // SIGTERM to the batch's process group, then SIGKILL after stop_grace.
  void stop_last_batch() override;
  BatchEnd last_batch_end() override;
  std::string start_failure() const override { return start_failure_; }

 private:
  struct Child {
    pid_t pid = -1;
    int end_fd = -1;  // pidfd
    bool ended = false;
    bool by_signal = false;  // a signal ended it
    bool stopped = false;    // stop_last_batch() was needed
  };

  bool reap(Child& child);
  // Waits at most `limit` for the child to end; true when it has.
  bool wait_for_end(Child& child, std::chrono::milliseconds limit);

  std::string interpreter_;
  std::vector<Child> children_;
  std::string start_failure_;
  int passed_on_ = -1;
};

}  // namespace kinlist
