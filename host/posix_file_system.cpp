#include "host/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kinlist {

bool PosixFileSystem::file_exists(const std::string& name) {
  return !name.empty() && !is_hidden_name(name) &&
         followed_entry(name).kind == EntryKind::regular_file;
}

// Opens without blocking, so that a FIFO or a device in place of a file
// cannot hang the run, then goes back to ordinary blocking reads and writes.
int PosixFileSystem::open_blocking(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return failed_now();
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

// Reading keeps O_NONBLOCK: reads of a regular file do not wait on it
// either way, and a FIFO that took the name after file_exists() looked gives
// an end instead of a hang. It saves the two fcntl calls that going back to
// blocking reads would take.
int PosixFileSystem::open_for_reading(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed_now();
  return fd;
}

// The open and a look at the open file, instead of a look at the name and
// then the open: one search of the directory, not two. What file_exists()
// would not report is closed unread. O_NOATIME: the read does not make the
// system store a new access time, an update of the file's inode for each of
// the up to 601 working copies, which nobody looks at before the cleanup
// deletes them; it is allowed only on one's own files, elsewhere the open is
// made without it. The run opens only its own working files this way.
int PosixFileSystem::open_if_exists(const std::string& name) {
  if (name.empty() || is_hidden_name(name)) return absent;
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(name.c_str(), flags | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = ::open(name.c_str(), flags);
  if (fd < 0) {
    // What makes the stat() of file_exists() fail too: no file there.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return absent;
    return failed_now();
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  ::close(fd);
  return absent;
}

int PosixFileSystem::open_for_writing(const std::string& name) {
  return open_blocking(name, O_WRONLY | O_TRUNC);
}

int PosixFileSystem::create_file(const std::string& name) {
  return open_blocking(name, O_WRONLY | O_CREAT | O_TRUNC);
}

int PosixFileSystem::failed_now() { return failed(errno); }

bool PosixFileSystem::done(int result) {
  if (result == 0) return true;
  failed_now();
  return false;
}

// A file that is regular and has no other name is emptied in place;
// anything else at the name is taken away first. The file opened is looked
// at again before it is emptied, since the name may change between the look
// and the open; O_NOFOLLOW keeps the open itself from following a link that
// appears meanwhile.
int PosixFileSystem::create_own_file(const std::string& name) {
  for (int tries = 0; tries < 3; ++tries) {
    struct stat found {};
    if (::lstat(name.c_str(), &found) == 0 && !(S_ISREG(found.st_mode) && found.st_nlink == 1) &&
        ::unlink(name.c_str()) != 0) {
      return failed_now();
    }
    const int fd = open_blocking(name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
      if (last_error() == ELOOP) continue;
      return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1) {
      if (::ftruncate(fd, 0) == 0) return fd;
      failed_now();
      ::close(fd);
      return -1;
    }
    ::close(fd);
  }
  return failed(EEXIST);
}

int PosixFileSystem::create_new_file(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return failed_now();
  return fd;
}

int PosixFileSystem::create_temporary(const std::string& name, std::string& temporary) {
  // A file that this process may not write is not replaced either, as it
  // would not be written in place: the user may have made it read-only to
  // keep it.
  if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    return failed_now();
  }
  // Only a file, or a link itself, is ever put in the place of another: a
  // folder or a device under the name stays what it is.
  struct stat standing {};
  if (::lstat(name.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode) &&
      !S_ISLNK(standing.st_mode)) {
    return failed(S_ISDIR(standing.st_mode) ? EISDIR : EPERM);
  }
  // The process's number in the name tells a later run whether its writer
  // still runs (a run of --gedcom in another folder, say).
  std::string pattern = temporary_prefix(name) + std::to_string(::getpid()) + "-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failed_now();
  // mkostemp makes the file readable by its owner alone; the file that it
  // is to replace keeps its permissions, and a new one gets those of any
  // new file.
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(name.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  temporary = pattern;
  return fd;
}

bool PosixFileSystem::rename_file(const std::string& from, const std::string& to) {
  return done(::rename(from.c_str(), to.c_str()));
}

bool PosixFileSystem::remove_file(const std::string& name) { return done(::unlink(name.c_str())); }

std::ptrdiff_t PosixFileSystem::read(int handle, std::span<char> into) {
  for (;;) {
    const ssize_t got = ::read(handle, into.data(), into.size());
    if (got >= 0) return got;
    if (errno != EINTR) return failed_now();
  }
}

// Writes the whole block unless the system refuses; a full disk shows as
// fewer bytes stored than asked.
std::ptrdiff_t PosixFileSystem::write(int handle, std::span<const char> bytes) {
  std::size_t stored = 0;
  while (stored < bytes.size()) {
    const ssize_t put = ::write(handle, bytes.data() + stored, bytes.size() - stored);
    if (put > 0) {
      stored += static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else if (put < 0 && errno != ENOSPC && errno != EDQUOT) {
      return failed_now();
    } else {
      // A write that stores nothing without an error is a full disk.
      failed(put < 0 ? errno : ENOSPC);
      break;
    }
  }
  return static_cast<std::ptrdiff_t>(stored);
}

bool PosixFileSystem::close(int handle) { return done(::close(handle)); }

bool PosixFileSystem::directory_writable() {
  // Both: a new file needs write permission and search permission.
  return done(::faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS));
}

bool PosixFileSystem::directory_readable() {
  return done(::faccessat(AT_FDCWD, ".", R_OK, AT_EACCESS));
}

std::int64_t PosixFileSystem::file_size(const std::string& name) {
  const FollowedEntry file = followed_entry(name);
  return file.kind == EntryKind::regular_file ? static_cast<std::int64_t>(file.size) : -1;
}

EntryKind PosixFileSystem::entry_kind(const std::string& name) {
  int error = 0;
  const EntryKind kind = entry_kind_of(name, error);
  if (kind == EntryKind::unknown) failed(error);
  return kind;
}

FileLook PosixFileSystem::look_through(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    failed_now();
    return {.kind = EntryKind::unknown};
  }
  FileLook look{.kind = EntryKind::other,
                .stream = S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode),
                .device = static_cast<std::uint64_t>(info.st_dev),
                .inode = static_cast<std::uint64_t>(info.st_ino),
                .names = static_cast<std::uint64_t>(info.st_nlink)};
  if (S_ISREG(info.st_mode)) look.kind = EntryKind::regular_file;
  if (S_ISDIR(info.st_mode)) look.kind = EntryKind::folder;
  return look;
}

std::optional<std::string> PosixFileSystem::real_path(const std::string& name) {
  char* path = ::realpath(name.c_str(), nullptr);
  if (path == nullptr) {
    failed_now();
    return std::nullopt;
  }
  std::string found = path;
  std::free(path);
  return found;
}

bool PosixFileSystem::read_entries(const std::string& folder, const EntryTaker& take) {
  const int error = read_folder(folder, take);
  if (error != 0) failed(error);
  return error == 0;
}

bool PosixFileSystem::make_folder(const std::string& name) {
  return done(::mkdir(name.c_str(), 0777));
}

bool PosixFileSystem::remove_folder(const std::string& name) { return done(::rmdir(name.c_str())); }

bool PosixFileSystem::rename_entry(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A file system that cannot refuse to replace in the same step: look
  // first, then rename.
  if (errno == EINVAL || errno == ENOSYS) {
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
      errno = EEXIST;
    } else if (::rename(from.c_str(), to.c_str()) == 0) {
      return true;
    }
  }
  failed_now();
  return false;
}

FileSystem::Exchange PosixFileSystem::exchange_entries(const std::string& first,
                                                       const std::string& second) {
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) {
    return Exchange::done;
  }
  if (errno == EINVAL || errno == ENOSYS) return Exchange::not_supported;
  failed_now();
  return Exchange::failed;
}

}  // namespace kinlist
