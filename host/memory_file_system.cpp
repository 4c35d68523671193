#include "host/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace kinlist {
namespace {

// The folder that holds `name`: "." for a name without a slash.
std::string parent_of(const std::string& name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? "." : name.substr(0, slash);
}

bool is_at_or_under(const std::string& path, const std::string& top) {
  return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '/');
}

// `path` with its beginning `from` replaced by `to`.
std::string moved(const std::string& path, const std::string& from, const std::string& to) {
  return to + path.substr(from.size());
}

}  // namespace

bool MemoryFileSystem::is_locked(const std::string& name) const {
  return std::find(locked.begin(), locked.end(), name) != locked.end();
}

bool MemoryFileSystem::is_folder(const std::string& name) const {
  return name == "." || folders.contains(name);
}

int MemoryFileSystem::missing_parent(const std::string& name) const {
  const std::string parent = parent_of(name);
  if (is_folder(parent)) return 0;
  return entry_kind_of(parent) == EntryKind::none ? ENOENT : ENOTDIR;
}

EntryKind MemoryFileSystem::entry_kind_of(const std::string& name) const {
  if (is_folder(name)) return EntryKind::folder;
  if (files.contains(name) || is_locked(name)) return EntryKind::regular_file;
  return EntryKind::none;
}

bool MemoryFileSystem::file_exists(const std::string& name) {
  return !is_hidden_name(name) && (files.contains(name) || is_locked(name));
}

int MemoryFileSystem::open(const std::string& name) {
  handles_.push_back({name, 0, true});
  return static_cast<int>(handles_.size() - 1);
}

int MemoryFileSystem::open_for_reading(const std::string& name) {
  if (const auto found = unseen.find(name); found != unseen.end()) return failed(found->second);
  if (is_locked(name)) return failed(EACCES);
  if (!files.contains(name)) return failed(ENOENT);
  return open(name);
}

int MemoryFileSystem::open_for_writing(const std::string& name) {
  if (is_locked(name) || !files.contains(name)) return failed(is_locked(name) ? EACCES : ENOENT);
  files[name].clear();
  return open(name);
}

int MemoryFileSystem::create_file(const std::string& name) {
  if (is_locked(name)) return failed(EACCES);
  if (is_folder(name)) return failed(EISDIR);
  if (const int error = missing_parent(name)) return failed(error);
  files[name].clear();
  return open(name);
}

int MemoryFileSystem::create_new_file(const std::string& name) {
  if (entry_kind_of(name) != EntryKind::none) return failed(EEXIST);
  if (const int error = missing_parent(name)) return failed(error);
  files[name].clear();
  return open(name);
}

int MemoryFileSystem::create_temporary(const std::string& name, std::string& temporary) {
  temporary =
      temporary_prefix(name) + std::to_string(writer) + "-" + std::to_string(temporaries_made_++);
  if (const auto limit = capacity.find(name); limit != capacity.end()) {
    capacity[temporary] = limit->second;
  }
  if (lost_at_close.contains(name)) lost_at_close.insert(temporary);
  return create_file(temporary);
}

bool MemoryFileSystem::rename_file(const std::string& from, const std::string& to) {
  const auto found = files.find(from);
  if (found == files.end() || is_locked(to)) return refuse(found == files.end() ? ENOENT : EACCES);
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::remove_file(const std::string& name) {
  if (is_folder(name)) return refuse(EISDIR);
  const bool was_locked = std::erase(locked, name) > 0;
  if (files.erase(name) == 0 && !was_locked) return refuse(ENOENT);
  return true;
}

std::ptrdiff_t MemoryFileSystem::read(int handle, std::span<char> into) {
  Open& file = handles_.at(static_cast<std::size_t>(handle));
  const std::string& bytes = files[file.name];
  if (const auto limit = readable.find(file.name);
      limit != readable.end() && file.position >= limit->second) {
    failed(EIO);
    return -1;
  }
  const std::size_t count =
      std::min(into.size(), bytes.size() - std::min(file.position, bytes.size()));
  if (count > 0) std::memcpy(into.data(), bytes.data() + file.position, count);
  file.position += count;
  return static_cast<std::ptrdiff_t>(count);
}

std::ptrdiff_t MemoryFileSystem::write(int handle, std::span<const char> bytes) {
  Open& file = handles_.at(static_cast<std::size_t>(handle));
  std::string& content = files[file.name];
  std::size_t room = bytes.size();
  if (const auto limit = capacity.find(file.name); limit != capacity.end()) {
    room = std::min(room, limit->second - std::min(limit->second, content.size()));
  }
  content.append(bytes.data(), room);
  if (room < bytes.size()) failed(ENOSPC);
  return static_cast<std::ptrdiff_t>(room);
}

bool MemoryFileSystem::close(int handle) {
  Open& file = handles_.at(static_cast<std::size_t>(handle));
  file.open = false;
  return !lost_at_close.contains(file.name) || refuse(EIO);
}

bool MemoryFileSystem::directory_writable() { return writable || refuse(EACCES); }

std::int64_t MemoryFileSystem::file_size(const std::string& name) {
  if (const auto found = files.find(name); found != files.end()) {
    return static_cast<std::int64_t>(found->second.size());
  }
  return is_locked(name) ? 0 : -1;
}

EntryKind MemoryFileSystem::entry_kind(const std::string& name) {
  if (const auto found = unseen.find(name); found != unseen.end()) {
    failed(found->second);
    return EntryKind::unknown;
  }
  return entry_kind_of(name);
}

FileLook MemoryFileSystem::look_through(const std::string& name) {
  const EntryKind kind = entry_kind(name);
  if (kind == EntryKind::none || kind == EntryKind::unknown) return {.kind = kind};
  return {.kind = kind, .device = 1, .inode = std::hash<std::string>{}(name), .names = 1};
}

std::optional<std::string> MemoryFileSystem::real_path(const std::string& name) {
  if (entry_kind_of(name) == EntryKind::none) {
    failed(ENOENT);
    return std::nullopt;
  }
  return "/" + name;
}

bool MemoryFileSystem::read_entries(const std::string& folder, const EntryTaker& take) {
  if (!is_folder(folder))
    return refuse(entry_kind_of(folder) == EntryKind::none ? ENOENT : ENOTDIR);
  // A locked name may stand among the files too; it is one entry.
  std::set<std::string> names;
  const auto add = [&](const std::string& path, EntryKind kind) {
    if (path == "." || parent_of(path) != folder) return;
    std::string name = folder == "." ? path : path.substr(folder.size() + 1);
    if (names.insert(name).second) take({std::move(name), kind});
  };
  for (const auto& [path, bytes] : files) add(path, EntryKind::regular_file);
  for (const std::string& path : locked) add(path, EntryKind::regular_file);
  for (const auto& [path, error] : unseen) add(path, EntryKind::unknown);
  for (const std::string& path : folders) add(path, EntryKind::folder);
  return true;
}

bool MemoryFileSystem::make_folder(const std::string& name) {
  if (entry_kind_of(name) != EntryKind::none) return refuse(EEXIST);
  if (const int error = missing_parent(name)) return refuse(error);
  folders.insert(name);
  return true;
}

bool MemoryFileSystem::remove_folder(const std::string& name) {
  if (name == ".") return refuse(EINVAL);
  if (!folders.contains(name)) {
    return refuse(entry_kind_of(name) == EntryKind::none ? ENOENT : ENOTDIR);
  }
  std::vector<FolderEntry> inside;
  entries(name, inside);
  if (!inside.empty()) return refuse(ENOTEMPTY);
  folders.erase(name);
  return true;
}

void MemoryFileSystem::move_tree(const std::string& from, const std::string& to) {
  std::map<std::string, std::string> moved_files;
  for (auto file = files.begin(); file != files.end();) {
    if (!is_at_or_under(file->first, from)) {
      ++file;
      continue;
    }
    moved_files[moved(file->first, from, to)] = std::move(file->second);
    file = files.erase(file);
  }
  files.merge(moved_files);
  std::set<std::string> moved_folders;
  for (auto folder = folders.begin(); folder != folders.end();) {
    if (!is_at_or_under(*folder, from)) {
      ++folder;
      continue;
    }
    moved_folders.insert(moved(*folder, from, to));
    folder = folders.erase(folder);
  }
  folders.merge(moved_folders);
  for (std::string& name : locked) {
    if (is_at_or_under(name, from)) name = moved(name, from, to);
  }
}

bool MemoryFileSystem::rename_entry(const std::string& from, const std::string& to) {
  if (from == "." || entry_kind_of(from) == EntryKind::none) return refuse(ENOENT);
  if (entry_kind_of(to) != EntryKind::none) return refuse(EEXIST);
  if (is_at_or_under(to, from)) return refuse(EINVAL);
  if (const int error = missing_parent(to)) return refuse(error);
  move_tree(from, to);
  return true;
}

FileSystem::Exchange MemoryFileSystem::exchange_entries(const std::string& first,
                                                        const std::string& second) {
  if (entry_kind_of(first) == EntryKind::none || entry_kind_of(second) == EntryKind::none) {
    failed(ENOENT);
    return Exchange::failed;
  }
  if (is_at_or_under(first, second) || is_at_or_under(second, first)) {
    failed(EINVAL);
    return Exchange::failed;
  }
  // No path holds a NUL byte: this one is free.
  const std::string aside(1, '\0');
  move_tree(first, aside);
  move_tree(second, first);
  move_tree(aside, second);
  return Exchange::done;
}

std::size_t MemoryFileSystem::open_handles() const {
  return static_cast<std::size_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const Open& h) { return h.open; }));
}

}  // namespace kinlist
