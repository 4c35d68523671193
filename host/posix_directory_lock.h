#pragma once

#include "host/directory_lock.h"

namespace kinlist {

// An exclusive lock (flock) on the current directory, held through a
// descriptor of the directory itself, so that no file is made for it. Every
// process that gets the descriptor shares the lock, which ends when the last
// of them has closed it (or ended).
class PosixDirectoryLock final : public DirectoryLock {
 public:
  static constexpr std::uint32_t default_wait_ms = 30000;

  // Opens the directory; a directory that cannot be opened cannot be locked.
  explicit PosixDirectoryLock(std::uint32_t wait_ms = default_wait_ms);
  ~PosixDirectoryLock() override;
  PosixDirectoryLock(const PosixDirectoryLock&) = delete;
  PosixDirectoryLock& operator=(const PosixDirectoryLock&) = delete;

  // The descriptor that holds the lock, close-on-exec, for the batches to
  // share: a batch that is to share the lock gets it passed on.
  int descriptor() const { return fd_; }

  LockTry try_lock() override;
  std::string problem() const override;
  std::uint32_t wait_ms() const override { return wait_ms_; }
  // Closes this process's descriptor. The lock itself is not undone: a
  // process that shares it keeps it until it ends.
  void release() override;

 private:
  int fd_ = -1;
  // The system's error number of the last failure.
  int error_ = 0;
  std::uint32_t wait_ms_;
};

// The lock wait that the environment entry KINLIST_LOCK_WAIT_MS sets (a
// number of milliseconds, so that the tests need not wait 30 seconds), or
// PosixDirectoryLock::default_wait_ms.
std::uint32_t lock_wait_from_environment(const char* const* environment);

}  // namespace kinlist
