#include "host/read_only_file_system.h"

#include <cerrno>

namespace kinlist {

int ReadOnlyFileSystem::refuse() {
  ++refused_writes_;
  return failed(EROFS);
}

int ReadOnlyFileSystem::open_for_reading(const std::string& name) {
  const int handle = files_.open_for_reading(name);
  if (handle < 0) take_error();
  return handle;
}

int ReadOnlyFileSystem::open_for_writing(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_file(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_own_file(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_new_file(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_temporary(const std::string&, std::string&) { return refuse(); }

bool ReadOnlyFileSystem::rename_file(const std::string&, const std::string&) {
  return refuse() == 0;
}

bool ReadOnlyFileSystem::remove_file(const std::string&) { return refuse() == 0; }

std::ptrdiff_t ReadOnlyFileSystem::read(int handle, std::span<char> into) {
  const std::ptrdiff_t got = files_.read(handle, into);
  if (got < 0) take_error();
  return got;
}

std::ptrdiff_t ReadOnlyFileSystem::write(int, std::span<const char>) { return refuse(); }

bool ReadOnlyFileSystem::close(int handle) {
  if (files_.close(handle)) return true;
  take_error();
  return false;
}

// Asking is no write; the answer is that nothing may be written.
bool ReadOnlyFileSystem::directory_writable() {
  failed(EROFS);
  return false;
}

bool ReadOnlyFileSystem::directory_readable() {
  if (files_.directory_readable()) return true;
  take_error();
  return false;
}

FileLook ReadOnlyFileSystem::look_through(const std::string& name) {
  const FileLook look = files_.look_through(name);
  if (look.kind == EntryKind::unknown) take_error();
  return look;
}

std::optional<std::string> ReadOnlyFileSystem::real_path(const std::string& name) {
  auto path = files_.real_path(name);
  if (!path) take_error();
  return path;
}

EntryKind ReadOnlyFileSystem::entry_kind(const std::string& name) {
  const EntryKind kind = files_.entry_kind(name);
  if (kind == EntryKind::unknown) take_error();
  return kind;
}

bool ReadOnlyFileSystem::read_entries(const std::string& folder, const EntryTaker& take) {
  if (files_.read_entries(folder, take)) return true;
  take_error();
  return false;
}

bool ReadOnlyFileSystem::make_folder(const std::string&) { return refuse() == 0; }

bool ReadOnlyFileSystem::remove_folder(const std::string&) { return refuse() == 0; }

bool ReadOnlyFileSystem::rename_entry(const std::string&, const std::string&) {
  return refuse() == 0;
}

FileSystem::Exchange ReadOnlyFileSystem::exchange_entries(const std::string&, const std::string&) {
  refuse();
  return Exchange::failed;
}

}  // namespace kinlist
