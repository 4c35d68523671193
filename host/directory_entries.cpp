#include "host/directory_entries.h"

#include <cstring>

#include "host/folder_reading.h"
#include "host/run_error.h"

namespace kinlist {
namespace {

[[noreturn]] void cannot_read(int system_error) {
  throw RunError(error_number::cannot_open,
                 std::string("cannot read the directory \".\": ") + std::strerror(system_error));
}

// By what the name leads to, as the listing of kinlist-cmd sees it; a
// dangling link is "other".
DirectoryEntry entry_of(std::string name) {
  const FollowedEntry followed = followed_entry(name);
  DirectoryEntry entry{std::move(name), DirectoryEntry::Kind::other, 0, followed.error};
  if (followed.kind == EntryKind::regular_file) {
    entry.kind = DirectoryEntry::Kind::regular_file;
    entry.size = followed.size;
  } else if (followed.kind == EntryKind::folder) {
    entry.kind = DirectoryEntry::Kind::directory;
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
