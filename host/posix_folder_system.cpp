#include "host/posix_folder_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/run_error.h"

namespace kinlist {
namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// A full disk has its own number; any other failure of the folder's
// entries is an input/output error, and a folder that cannot be made one
// that cannot be created.
[[noreturn]] void fail(int number, const std::string& what, const std::string& name) {
  const int system_error = errno;
  if (system_error == ENOSPC || system_error == EDQUOT) number = error_number::disk_full;
  throw RunError(number,
                 "cannot " + what + " " + quoted(name) + ": " + std::strerror(system_error));
}

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

EntryKind PosixFolderSystem::entry_kind(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return EntryKind::none;
    fail(error_number::io_error, "look at", name);
  }
  if (S_ISREG(info.st_mode)) return EntryKind::regular_file;
  if (S_ISDIR(info.st_mode)) return EntryKind::folder;
  return EntryKind::other;
}

std::vector<FolderEntry> PosixFolderSystem::entries(const std::string& folder) {
  std::unique_ptr<DIR, FolderCloser> listing(::opendir(folder.c_str()));
  if (!listing) fail(error_number::io_error, "read the folder", folder);
  std::vector<FolderEntry> found;
  for (;;) {
    // readdir() tells its end from an error only through errno.
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The kind as the directory records it, where the file system does;
    // else as lstat() finds it.
    EntryKind kind = EntryKind::other;
    if (entry->d_type == DT_REG) {
      kind = EntryKind::regular_file;
    } else if (entry->d_type == DT_DIR) {
      kind = EntryKind::folder;
    } else if (entry->d_type == DT_UNKNOWN) {
      kind = entry_kind(folder + "/" + name);
    }
    found.push_back({name, kind});
  }
  if (errno != 0) fail(error_number::io_error, "read the folder", folder);
  return found;
}

void PosixFolderSystem::make_folder(const std::string& name) {
  if (::mkdir(name.c_str(), 0777) != 0) fail(error_number::cannot_open, "create the folder", name);
}

void PosixFolderSystem::write_new_file(const std::string& name, std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) fail(error_number::cannot_open, "create", name);
  std::size_t stored = 0;
  while (stored < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + stored, bytes.size() - stored);
    if (put > 0) {
      stored += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // A write that stores nothing without an error is a full disk.
    if (put == 0) errno = ENOSPC;
    const int system_error = errno;
    ::close(fd);
    errno = system_error;
    fail(error_number::io_error, "write", name);
  }
  if (::close(fd) != 0) fail(error_number::io_error, "write", name);
}

void PosixFolderSystem::remove_file(const std::string& name) {
  if (::unlink(name.c_str()) != 0) fail(error_number::io_error, "remove", name);
}

void PosixFolderSystem::remove_folder(const std::string& name) {
  if (::rmdir(name.c_str()) != 0) fail(error_number::io_error, "remove the folder", name);
}

void PosixFolderSystem::rename_entry(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // A file system that cannot refuse to replace in the same step: look
  // first, then rename.
  if (errno == EINVAL || errno == ENOSYS) {
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
      errno = EEXIST;
    } else if (::rename(from.c_str(), to.c_str()) == 0) {
      return;
    }
  }
  fail(error_number::io_error, "rename " + quoted(from) + " to", to);
}

bool PosixFolderSystem::exchange_entries(const std::string& first, const std::string& second) {
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  if (errno == EINVAL || errno == ENOSYS) return false;
  fail(error_number::io_error, "exchange " + quoted(first) + " and", second);
}

}  // namespace kinlist
