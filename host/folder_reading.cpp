#include "host/folder_reading.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace kinlist {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

EntryKind kind_of(unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::regular_file;
    case DT_DIR:
      return EntryKind::folder;
    case DT_LNK:
      return EntryKind::symbolic_link;
    case DT_UNKNOWN:
      return EntryKind::unknown;
    default:
      return EntryKind::other;
  }
}

EntryKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::regular_file;
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISLNK(mode)) return EntryKind::symbolic_link;
  return EntryKind::other;
}

// The one loop over a folder's entries, for both forms of read_folder(): the
// listing of kinlist-cmd keeps every entry, without a call through a
// std::function for each.
template <typename Take>
int read_each_entry(const std::string& folder, const Take& take) {
  std::unique_ptr<DIR, FolderCloser> reading(::opendir(folder.c_str()));
  if (!reading) return errno;
  for (;;) {
    // readdir() tells its end from an error only through errno.
    errno = 0;
    const dirent* entry = ::readdir(reading.get());
    if (entry == nullptr) return errno;
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    take(FolderEntry{name, kind_of(entry->d_type)});
  }
}

}  // namespace

EntryKind entry_kind_of(const std::string& name, int& error) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) == 0) return kind_of_mode(status.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return EntryKind::none;
  error = errno;
  return EntryKind::unknown;
}

FollowedEntry followed_entry(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return {};
    return {EntryKind::unknown, 0, errno};
  }
  const EntryKind kind = kind_of_mode(status.st_mode);
  return {kind, kind == EntryKind::regular_file ? static_cast<std::uint64_t>(status.st_size) : 0};
}

int read_folder(const std::string& folder, const EntryTaker& take) {
  return read_each_entry(folder, take);
}

int read_folder(const std::string& folder, std::vector<FolderEntry>& entries) {
  return read_each_entry(folder, [&](FolderEntry&& entry) { entries.push_back(std::move(entry)); });
}

}  // namespace kinlist
