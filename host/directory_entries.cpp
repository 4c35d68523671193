#include "host/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "host/run_error.h"

namespace kinlist {
namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

[[noreturn]] void cannot_read(int system_error) {
  throw RunError(error_number::cannot_open,
                 std::string("cannot read the directory \".\": ") + std::strerror(system_error));
}

DirectoryEntry entry_of(std::string name) {
  DirectoryEntry entry{std::move(name), DirectoryEntry::Kind::other, 0};
  // stat() follows a symbolic link and reads only the inode, so a FIFO or a
  // device is told apart without being opened; a dangling link is "other".
  struct stat status {};
  if (::stat(entry.name.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) {
      entry.kind = DirectoryEntry::Kind::regular_file;
      entry.size = static_cast<std::uint64_t>(status.st_size);
    } else if (S_ISDIR(status.st_mode)) {
      entry.kind = DirectoryEntry::Kind::directory;
    }
  }
  return entry;
}

}  // namespace

std::vector<DirectoryEntry> current_directory_entries() {
  std::unique_ptr<DIR, DirectoryCloser> directory(::opendir("."));
  if (!directory) cannot_read(errno);
  std::vector<DirectoryEntry> entries;
  for (;;) {
    // readdir() tells its end from an error only through errno.
    errno = 0;
    const dirent* found = ::readdir(directory.get());
    if (found == nullptr) break;
    const std::string name = found->d_name;
    if (name != "." && name != "..") entries.push_back(entry_of(name));
  }
  if (errno != 0) cannot_read(errno);
  return entries;
}

}  // namespace kinlist
