#include "host/file_system.h"

#include <utility>

namespace kinlist {

bool is_hidden_name(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto start = slash == std::string::npos ? 0 : slash + 1;
  return start < name.size() && name[start] == '.';
}

std::optional<long> temporary_writer(std::string_view after_prefix) {
  const std::size_t dash = after_prefix.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return std::nullopt;
  long pid = 0;
  for (const char digit : after_prefix.substr(0, dash)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    pid = pid * 10 + (digit - '0');
  }
  return pid;
}

bool FileSystem::entries(const std::string& folder, std::vector<FolderEntry>& entries) {
  return read_entries(folder, [&](FolderEntry&& entry) { entries.push_back(std::move(entry)); });
}

void remove_entries(FileSystem& files, const std::vector<FolderEntry>& entries,
                    const std::function<bool(const std::string&)>& is_leftover) {
  for (const FolderEntry& entry : entries) {
    if (is_leftover(entry.name) && entry.kind != EntryKind::folder) files.remove_file(entry.name);
  }
}

}  // namespace kinlist
