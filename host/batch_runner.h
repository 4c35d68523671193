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

  // The interpreter's path, as started.
  virtual std::string interpreter() const = 0;
};

}  // namespace kinlist
