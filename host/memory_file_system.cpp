#include "host/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kinlist {

bool MemoryFileSystem::is_locked(const std::string& name) const {
  return std::find(locked.begin(), locked.end(), name) != locked.end();
}

bool MemoryFileSystem::file_exists(const std::string& name) {
  return !is_hidden_name(name) && (files.contains(name) || is_locked(name));
}

int MemoryFileSystem::open(const std::string& name) {
  handles_.push_back({name, 0, true});
  return static_cast<int>(handles_.size() - 1);
}

int MemoryFileSystem::open_for_reading(const std::string& name) {
  if (is_locked(name)) {
    last_error_ = EACCES;
    return -1;
  }
  if (!files.contains(name)) {
    last_error_ = ENOENT;
    return -1;
  }
  return open(name);
}

int MemoryFileSystem::open_for_writing(const std::string& name) {
  if (is_locked(name) || !files.contains(name)) {
    last_error_ = is_locked(name) ? EACCES : ENOENT;
    return -1;
  }
  files[name].clear();
  return open(name);
}

int MemoryFileSystem::create_file(const std::string& name) {
  if (is_locked(name)) {
    last_error_ = EACCES;
    return -1;
  }
  files[name].clear();
  return open(name);
}

int MemoryFileSystem::create_temporary(const std::string& name, std::string& temporary) {
  temporary = temporary_prefix(name) + std::to_string(temporaries_made_++);
  if (const auto limit = capacity.find(name); limit != capacity.end()) {
    capacity[temporary] = limit->second;
  }
  return create_file(temporary);
}

bool MemoryFileSystem::rename_file(const std::string& from, const std::string& to) {
  const auto found = files.find(from);
  if (found == files.end() || is_locked(to)) {
    last_error_ = found == files.end() ? ENOENT : EACCES;
    return false;
  }
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::remove_file(const std::string& name) {
  if (files.erase(name) == 0) {
    last_error_ = ENOENT;
    return false;
  }
  return true;
}

std::ptrdiff_t MemoryFileSystem::read(int handle, std::span<char> into) {
  Open& file = handles_.at(static_cast<std::size_t>(handle));
  const std::string& bytes = files[file.name];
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
  if (room < bytes.size()) last_error_ = ENOSPC;
  return static_cast<std::ptrdiff_t>(room);
}

void MemoryFileSystem::close(int handle) {
  handles_.at(static_cast<std::size_t>(handle)).open = false;
}

std::size_t MemoryFileSystem::open_handles() const {
  return static_cast<std::size_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const Open& h) { return h.open; }));
}

}  // namespace kinlist
