#include "host/posix_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kinlist {

PosixDirectoryLock::PosixDirectoryLock(std::uint32_t wait_ms) : wait_ms_(wait_ms) {
  fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
}

PosixDirectoryLock::~PosixDirectoryLock() { release(); }

void PosixDirectoryLock::release() {
  // Not flock(LOCK_UN), which would end the lock for the batches that
  // share the descriptor too.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

LockTry PosixDirectoryLock::try_lock() {
  if (fd_ < 0) return LockTry::not_supported;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockTry::taken;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return LockTry::busy;
    error_ = errno;
    return LockTry::not_supported;
  }
}

std::string PosixDirectoryLock::problem() const { return std::strerror(error_); }

std::uint32_t lock_wait_from_environment(const char* const* environment) {
  constexpr std::string_view key = "KINLIST_LOCK_WAIT_MS=";
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with(key)) continue;
    const std::string_view digits = text.substr(key.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      break;
    }
    std::uint32_t ms = 0;
    for (const char digit : digits) ms = ms * 10 + static_cast<std::uint32_t>(digit - '0');
    return ms;
  }
  return PosixDirectoryLock::default_wait_ms;
}

}  // namespace kinlist
