#pragma once

#include <string>

namespace kinlist {

// An exclusive lock (flock) on the current directory, held through a
// descriptor of the directory itself, so that no file is made for it. Every
// process that gets the descriptor shares the lock, which ends when the last
// of them has closed it (or ended).
class DirectoryLock {
 public:
  enum class Try { taken, busy, failed };

  // Opens the directory; a directory that cannot be opened cannot be locked.
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Close-on-exec; a batch that is to share the lock gets it passed on.
  int descriptor() const { return fd_; }

  Try try_lock();
  // Closes this process's descriptor. The lock itself is not undone: a
  // process that shares it keeps it until it ends.
  void let_go();
  // The system's error number of the last failure.
  int last_error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace kinlist
