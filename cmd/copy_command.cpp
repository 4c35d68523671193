#include "cmd/copy_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "cmd/target_file.h"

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

// The most that one call moves: a page of many megabytes is copied in
// several calls, so that a stop is taken between two of them even where
// the system would finish one call before it looks at the signal.
constexpr std::size_t copy_block = 1 << 20;

// A source that is passed over leaves no target: an older file of that
// name would otherwise be read as the copy.
Problems passed_over(const CopyCommand& command, const std::string& why) {
  Problems problems = {"\"" + command.source + "\" passed over: " + why};
  if (auto problem = remove_old_target(command.target)) problems.push_back(*problem);
  return problems;
}

// Copies `size` bytes, the size of the source when it was opened, from the
// current position of `from`, or less when it ends sooner: a file that grew
// meanwhile is copied as it was when opened. copy_file_range lets the kernel move
// the bytes (or share the blocks) without a trip through our memory; where
// it is not supported (across file systems on older kernels, some file
// systems at all) read and write go on from the same file positions.
std::optional<std::string> copy_bytes(int from, off_t size, TargetFile& to,
                                      const std::string& source) {
  off_t copied = 0;
  while (copied < size) {
    // Asking for no more than is left spares the kernel a look for more
    // bytes past the end.
    const auto wanted = std::min(copy_block, static_cast<std::size_t>(size - copied));
    const ssize_t moved = ::copy_file_range(from, nullptr, to.fd(), nullptr, wanted, 0);
    if (moved == 0) return std::nullopt;
    if (moved < 0) {
      if (errno == EINTR) continue;
      break;
    }
    copied += moved;
  }
  if (copied == size) return std::nullopt;
  const std::size_t buffer_size = 256 * 1024;
  const std::unique_ptr<char[]> buffer(new char[buffer_size]);
  while (copied < size) {
    const auto wanted = std::min(buffer_size, static_cast<std::size_t>(size - copied));
    const ssize_t got = ::read(from, buffer.get(), wanted);
    if (got == 0) return std::nullopt;
    if (got < 0) {
      if (errno == EINTR) continue;
      return system_problem("cannot read", source, errno);
    }
    if (auto problem = to.write_all(buffer.get(), static_cast<std::size_t>(got))) return problem;
    copied += got;
  }
  return std::nullopt;
}

}  // namespace

Problems run_copy_command(const CopyCommand& command) {
  // The listing names regular files only, so the source is one unless the
  // name changed since. O_NONBLOCK and O_NOCTTY: should it have become a
  // FIFO or a terminal meanwhile, the open neither waits for a writer nor
  // takes a controlling terminal; the check after it keeps anything but a
  // regular file from being read.
  struct stat status {};
  FileDescriptor source(
      ::open(command.source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (source.get() < 0) return passed_over(command, std::strerror(errno));
  if (::fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return passed_over(command, "not a regular file");
  }

  TargetFile target(command.target);
  if (auto problem = target.open(FileIdentity{status.st_dev, status.st_ino})) return {*problem};
  if (auto problem = copy_bytes(source.get(), status.st_size, target, command.source)) {
    return {*problem};
  }
  if (auto problem = target.finish()) return {*problem};
  return {};
}

}  // namespace kinlist
