#include "cmd/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cmd/problems.h"

namespace kinlist {
namespace {

// Counts up over the whole run, so that no two replacements of one process
// pick the same name.
unsigned temporary_number = 0;

// Beside the target, since a rename cannot cross file systems. The leading
// "." keeps it out of every listing and every wildcard.
std::string temporary_name_for(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  return directory + ".kinlist-cmd-" + std::to_string(::getpid()) + "-" +
         std::to_string(temporary_number++);
}

bool is_file_or_link(const std::string& name) {
  struct stat status {};
  return ::lstat(name.c_str(), &status) == 0 &&
         (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
}

}  // namespace

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  if (is_file_or_link(target_)) ::unlink(target_.c_str());
}

std::optional<std::string> FileReplacement::open() {
  struct stat existing {};
  if (::lstat(target_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISLNK(existing.st_mode)) {
    return "cannot write \"" + target_ + "\": it is not a regular file";
  }
  // A name that is taken (left behind by a run that was killed) is passed
  // over; O_EXCL makes sure we never write into a file we did not create.
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = temporary_name_for(target_);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return std::nullopt;
    }
    if (errno != EEXIST) break;
  }
  return system_problem("cannot create a file beside", target_, errno);
}

std::optional<std::string> FileReplacement::write_all(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    // A regular file that takes no byte at all is full.
    if (put <= 0) return system_problem("cannot write", target_, put < 0 ? errno : ENOSPC);
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return std::nullopt;
}

std::optional<std::string> FileReplacement::commit() {
  const int fd = fd_;
  fd_ = -1;
  // close() is where some file systems report a write that could not be
  // stored after all.
  if (::close(fd) != 0) return system_problem("cannot write", target_, errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return system_problem("cannot write", target_, errno);
  }
  temporary_.clear();
  return std::nullopt;
}

}  // namespace kinlist
