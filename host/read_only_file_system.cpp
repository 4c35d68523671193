#include "host/read_only_file_system.h"

#include <cerrno>

namespace kinlist {

int ReadOnlyFileSystem::refuse() {
  ++refused_writes_;
  last_error_ = EROFS;
  return -1;
}

int ReadOnlyFileSystem::open_for_reading(const std::string& name) {
  const int handle = files_.open_for_reading(name);
  if (handle < 0) last_error_ = files_.last_error();
  return handle;
}

int ReadOnlyFileSystem::open_for_writing(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_file(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_own_file(const std::string&) { return refuse(); }

int ReadOnlyFileSystem::create_temporary(const std::string&, std::string&) { return refuse(); }

bool ReadOnlyFileSystem::rename_file(const std::string&, const std::string&) {
  return refuse() == 0;
}

bool ReadOnlyFileSystem::remove_file(const std::string&) { return refuse() == 0; }

std::ptrdiff_t ReadOnlyFileSystem::read(int handle, std::span<char> into) {
  const std::ptrdiff_t got = files_.read(handle, into);
  if (got < 0) last_error_ = files_.last_error();
  return got;
}

std::ptrdiff_t ReadOnlyFileSystem::write(int, std::span<const char>) { return refuse(); }

}  // namespace kinlist
