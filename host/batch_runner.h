#pragma once

#include <string>

namespace kinlist {

// How the batch started last has ended.
enum class BatchEnd {
  // It ran to its end, whatever became of its lines.
  finished,
  // It was stopped (stop_last_batch), or a signal from elsewhere ended it:
  // its work may be unfinished.
  interrupted,
  // The interpreter could not be started.
  not_started,
};

// Starts batch files through the command interpreter.
class BatchRunner {
 public:
  virtual ~BatchRunner() = default;

  // Starts the batch and returns at once. A start that fails raises
  // nothing: last_batch_end() and start_failure() tell of it.
  virtual void run_batch(const std::string& batch_name) = 0;

  // True once the batch started last has ended, or could not be started.
  virtual bool last_batch_ended() = 0;

  // A descriptor that becomes readable when the batch started last ends,
  // so that a wait can sleep on it; -1 when there is none to watch (the
  // wait then looks at last_batch_ended() now and then).
  virtual int last_batch_end_fd() const { return -1; }

  // The interpreter's path, as started.
  virtual std::string interpreter() const = 0;

  // Stops the batch started last if it still runs, and returns once it has
  // ended or a bound has passed. A runner whose batches end before
  // run_batch returns has nothing to stop.
  virtual void stop_last_batch() {}

  // How the batch started last ended; meaningful once last_batch_ended().
  virtual BatchEnd last_batch_end() { return BatchEnd::finished; }

  // Why the last start failed, in the system's words; empty when it
  // started.
  virtual std::string start_failure() const { return {}; }
};

}  // namespace kinlist
