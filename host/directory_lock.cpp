#include "host/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kinlist {

DirectoryLock::DirectoryLock() {
  fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
}

DirectoryLock::~DirectoryLock() { let_go(); }

void DirectoryLock::let_go() {
  // Not flock(LOCK_UN), which would end the lock for the batches that
  // share the descriptor too.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

DirectoryLock::Try DirectoryLock::try_lock() {
  if (fd_ < 0) return Try::failed;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Try::taken;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Try::busy;
    error_ = errno;
    return Try::failed;
  }
}

}  // namespace kinlist
