#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "host/batch_runner.h"

namespace kinlist {

// Starts the interpreter as a process of its own: no shell, the argument
// vector {interpreter, "/c", batch}, standard input, output and error on
// /dev/null, in a new session so that a Ctrl+C in the terminal does not
// reach it.
class ProcessBatchRunner final : public BatchRunner {
 public:
  explicit ProcessBatchRunner(std::string interpreter);
  // Reaps the batches that have ended; one still running is left to run on.
  ~ProcessBatchRunner() override;
  ProcessBatchRunner(const ProcessBatchRunner&) = delete;
  ProcessBatchRunner& operator=(const ProcessBatchRunner&) = delete;

  void run_batch(const std::string& batch_name) override;
  bool last_batch_ended() override;
  std::string interpreter() const override { return interpreter_; }
  int last_batch_end_fd() const override;

 private:
  struct Child {
    pid_t pid = -1;
    int end_fd = -1;  // pidfd
    bool ended = false;
  };

  bool reap(Child& child);

  std::string interpreter_;
  std::vector<Child> children_;
  bool last_start_failed_ = false;
};

}  // namespace kinlist
