#include "host/folder_reading.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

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

}  // namespace

int read_folder(const std::string& folder, std::vector<FolderEntry>& entries) {
  std::unique_ptr<DIR, FolderCloser> reading(::opendir(folder.c_str()));
  if (!reading) return errno;
  for (;;) {
    // readdir() tells its end from an error only through errno.
    errno = 0;
    const dirent* entry = ::readdir(reading.get());
    if (entry == nullptr) return errno;
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    entries.push_back({name, kind_of(entry->d_type)});
  }
}

}  // namespace kinlist
