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

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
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
