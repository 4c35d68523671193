#include "host/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kinlist {

bool PosixFileSystem::file_exists(const std::string& name) {
  struct stat info {};
  return !name.empty() && !is_hidden_name(name) && ::stat(name.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

// Opens without blocking, so that a FIFO or a device in place of a file
// cannot hang the run, then goes back to ordinary blocking reads and writes.
int PosixFileSystem::open_blocking(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    last_error_ = errno;
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

// Reading keeps O_NONBLOCK: reads of a regular file do not wait on it
// either way, and a FIFO that took the name after file_exists() looked gives
// an end instead of a hang. That saves two calls for each working copy, of
// which a run reads up to 601.
int PosixFileSystem::open_for_reading(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) last_error_ = errno;
  return fd;
}

int PosixFileSystem::open_for_writing(const std::string& name) {
  return open_blocking(name, O_WRONLY | O_TRUNC);
}

int PosixFileSystem::create_file(const std::string& name) {
  return open_blocking(name, O_WRONLY | O_CREAT | O_TRUNC);
}

std::ptrdiff_t PosixFileSystem::read(int handle, std::span<char> into) {
  for (;;) {
    const ssize_t got = ::read(handle, into.data(), into.size());
    if (got >= 0) return got;
    if (errno != EINTR) {
      last_error_ = errno;
      return -1;
    }
  }
}

// Writes the whole block unless the system refuses; a full disk shows as
// fewer bytes stored than asked.
std::ptrdiff_t PosixFileSystem::write(int handle, std::span<const char> bytes) {
  std::size_t stored = 0;
  while (stored < bytes.size()) {
    const ssize_t put = ::write(handle, bytes.data() + stored, bytes.size() - stored);
    if (put > 0) {
      stored += static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else if (put < 0 && errno != ENOSPC && errno != EDQUOT) {
      last_error_ = errno;
      return -1;
    } else {
      last_error_ = put < 0 ? errno : ENOSPC;
      break;
    }
  }
  return static_cast<std::ptrdiff_t>(stored);
}

void PosixFileSystem::close(int handle) { ::close(handle); }

}  // namespace kinlist
