#include "cmd/copy_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cmd/file_replacement.h"

namespace kinlist {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string passed_over(const std::string& source, const std::string& why) {
  return "\"" + source + "\" passed over: " + why;
}

// Copies from the current position of `from` to its end. copy_file_range
// lets the kernel move the bytes (or share the blocks) without a trip
// through our memory; where it is not supported (across file systems on
// older kernels, some file systems at all) read and write go on from the
// same file positions.
std::optional<std::string> copy_bytes(int from, FileReplacement& to, const std::string& source) {
  for (;;) {
    const ssize_t moved = ::copy_file_range(from, nullptr, to.fd(), nullptr, 1 << 30, 0);
    if (moved == 0) return std::nullopt;
    if (moved < 0) {
      if (errno == EINTR) continue;
      break;
    }
  }
  std::vector<char> buffer(256 * 1024);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) return std::nullopt;
    if (got < 0) {
      if (errno == EINTR) continue;
      return system_problem("cannot read", source, errno);
    }
    if (auto problem = to.write_all(buffer.data(), static_cast<std::size_t>(got))) return problem;
  }
}

}  // namespace

Problems run_copy_command(const CopyCommand& command) {
  // Checked before the open as well as after it: opening a device can have
  // effects of its own, and the check after the open closes the gap in
  // which the name could change.
  struct stat status {};
  if (::stat(command.source.c_str(), &status) != 0) {
    return {passed_over(command.source, std::strerror(errno))};
  }
  if (!S_ISREG(status.st_mode)) return {passed_over(command.source, "not a regular file")};
  // O_NONBLOCK: should the name have become a FIFO meanwhile, the open
  // returns at once instead of waiting for a writer.
  FileDescriptor source(
      ::open(command.source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (source.get() < 0) return {passed_over(command.source, std::strerror(errno))};
  if (::fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return {passed_over(command.source, "not a regular file")};
  }

  FileReplacement target(command.target);
  if (auto problem = target.open()) return {*problem};
  if (auto problem = copy_bytes(source.get(), target, command.source)) return {*problem};
  if (auto problem = target.commit()) return {*problem};
  return {};
}

}  // namespace kinlist
