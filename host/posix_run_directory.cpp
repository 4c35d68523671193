#include "host/posix_run_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "host/run_error.h"

namespace kinlist {

PosixRunDirectory::PosixRunDirectory(std::uint32_t lock_wait_ms) : lock_wait_ms_(lock_wait_ms) {}

LockTry PosixRunDirectory::try_lock() {
  switch (lock_.try_lock()) {
    case DirectoryLock::Try::taken:
      return LockTry::taken;
    case DirectoryLock::Try::busy:
      return LockTry::busy;
    case DirectoryLock::Try::failed:
      break;
  }
  return LockTry::not_supported;
}

std::string PosixRunDirectory::lock_problem() const { return std::strerror(lock_.last_error()); }

void PosixRunDirectory::check_writable() {
  // Both: a new file needs write permission and search permission.
  if (::faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) == 0) return;
  const int error = errno;
  throw RunError(error_number::cannot_open, "cannot write into the directory \"" +
                                                current_directory_path() +
                                                "\": " + std::strerror(error));
}

void PosixRunDirectory::remove_entries(const std::function<bool(const std::string&)>& is_leftover) {
  DIR* directory = ::opendir(".");
  if (!directory) return;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (!is_leftover(name)) continue;
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) ::unlink(name.c_str());
  }
  ::closedir(directory);
}

std::int64_t PosixRunDirectory::file_size(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

void PosixRunDirectory::remove_file(const std::string& name) { ::unlink(name.c_str()); }

std::uint32_t lock_wait_from_environment(const char* const* environment) {
  constexpr std::string_view key = "KINLIST_LOCK_WAIT_MS=";
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with(key)) continue;
    const std::string_view digits = text.substr(key.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      break;
    }
    std::uint32_t ms = 0;
    for (const char digit : digits) ms = ms * 10 + static_cast<std::uint32_t>(digit - '0');
    return ms;
  }
  return PosixRunDirectory::default_lock_wait_ms;
}

std::string current_directory_path() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path)) return path;
  return ".";
}

}  // namespace kinlist
