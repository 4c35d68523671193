#include "host/file_system.h"

namespace kinlist {

bool is_hidden_name(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto start = slash == std::string::npos ? 0 : slash + 1;
  return start < name.size() && name[start] == '.';
}

void remove_entries(FileSystem& files, const std::vector<FolderEntry>& entries,
                    const std::function<bool(const std::string&)>& is_leftover) {
  for (const FolderEntry& entry : entries) {
    if (is_leftover(entry.name) && entry.kind != EntryKind::folder) files.remove_file(entry.name);
  }
}

}  // namespace kinlist
