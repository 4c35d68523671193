#include "host/directory_entries.h"

#include <sys/stat.h>

#include <cstring>

#include "host/folder_reading.h"
#include "host/run_error.h"

namespace kinlist {
namespace {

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
  std::vector<FolderEntry> found;
  if (const int error = read_folder(".", found)) cannot_read(error);
  std::vector<DirectoryEntry> entries;
  entries.reserve(found.size());
  for (FolderEntry& entry : found) entries.push_back(entry_of(std::move(entry.name)));
  return entries;
}

}  // namespace kinlist
