#pragma once

#include <string>

namespace kinlist {

// Starts batch files through the command interpreter.
class BatchRunner {
 public:
  virtual ~BatchRunner() = default;

  // Starts the batch and returns at once. A start that fails raises
  // nothing: its missing results show later.
  virtual void run_batch(const std::string& batch_name) = 0;

  // True once the batch started last has ended, or could not be started.
  virtual bool last_batch_ended() = 0;

  // A descriptor that becomes readable when the batch started last ends,
  // so that a wait can sleep on it; -1 when there is none to watch (the
  // wait then looks at last_batch_ended() now and then).
  virtual int last_batch_end_fd() const { return -1; }

  // The interpreter's path, as started.
  virtual std::string interpreter() const = 0;
};

}  // namespace kinlist
