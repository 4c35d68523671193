#pragma once

#include <cstdint>
#include <string>

namespace kinlist {

enum class LockTry {
  taken,
  // Another run holds the lock.
  busy,
  // The directory cannot be locked at all (see DirectoryLock::problem).
  not_supported,
};

// The exclusive lock on the directory one run works in, which lasts the
// whole run, its batches included, so that two runs never work in one
// directory at the same time.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;

  // One try for the lock, without waiting. Once taken it is held until the
  // run and every batch it started have ended.
  virtual LockTry try_lock() = 0;
  // Why the directory cannot be locked, in the system's words.
  virtual std::string problem() const = 0;
  // How long a run waits for the lock, in milliseconds.
  virtual std::uint32_t wait_ms() const = 0;
  // The run's work is done: it lets go of the lock, which lasts on only as
  // long as a batch that shares it still runs.
  virtual void release() = 0;
};

}  // namespace kinlist
