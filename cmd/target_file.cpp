#include "cmd/target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "cmd/problems.h"
#include "cmd/stop_signals.h"

namespace kinlist {
namespace {

// A name that changes under our hands this often is given up.
constexpr int open_tries = 8;

}  // namespace

TargetFile::TargetFile(std::string name) : name_(std::move(name)) {}

TargetFile::~TargetFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  remove_if_ours();
}

// An unfinished file is removed only while the name still holds the file we
// wrote, not one that took the name meanwhile.
void TargetFile::remove_if_ours() {
  struct stat named {};
  if (::lstat(name_.c_str(), &named) == 0 && named.st_dev == written_.device &&
      named.st_ino == written_.inode) {
    ::unlink(name_.c_str());
  }
  forget_unfinished_file();
}

std::optional<std::string> TargetFile::open(std::optional<FileIdentity> source) {
  for (int tries = 0; tries < open_tries; ++tries) {
    // Mostly the name is free (the cleanup batch of the last run removed
    // it), and one call creates the file. O_EXCL fails on any name that is
    // taken, a symbolic link included, without following it or opening
    // what it names. The file is made and noted with the stops held back,
    // so that a stop never removes what the name held before (it may be
    // the source itself), only the new file.
    int error = 0;
    {
      const HeldStops held;
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      error = errno;
      if (fd_ >= 0) note_unfinished_file(name_);
    }
    if (fd_ >= 0) return note_written_file();
    if (error != EEXIST) return system_problem("cannot write", name_, error);

    struct stat existing {};
    if (::lstat(name_.c_str(), &existing) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile: create it
      return system_problem("cannot write", name_, errno);
    }
    if (S_ISDIR(existing.st_mode)) return "cannot write \"" + name_ + "\": it is a directory";
    if (S_ISREG(existing.st_mode) && existing.st_nlink == 1) {
      // The source under another spelling of its name ("./a" for "a");
      // the source under a second link is replaced like any such link.
      if (source && source->device == existing.st_dev && source->inode == existing.st_ino) {
        return "cannot copy \"" + name_ + "\" onto itself";
      }
      if (auto problem = open_existing({existing.st_dev, existing.st_ino})) return problem;
      if (fd_ >= 0) return std::nullopt;
      continue;  // the name changed between the look and the open
    }
    if (::unlink(name_.c_str()) != 0 && errno != ENOENT) {
      return system_problem("cannot replace", name_, errno);
    }
  }
  return "cannot write \"" + name_ + "\": the name keeps changing";
}

// Which file the new one is, so that it can be told apart later from one
// that took the name meanwhile. Only the inode number is asked for: a look
// at the times of a file makes the system give its next change a time of
// its own, which costs a further update of the file's inode as the copy is
// written.
std::optional<std::string> TargetFile::note_written_file() {
  struct statx created {};
  if (::statx(fd_, "", AT_EMPTY_PATH, STATX_INO, &created) == 0) {
    written_ = {makedev(created.stx_dev_major, created.stx_dev_minor), created.stx_ino};
    return std::nullopt;
  }
  // Made by us a moment ago with O_EXCL, so the name is still ours.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  ::unlink(name_.c_str());
  forget_unfinished_file();
  return system_problem("cannot write", name_, error);
}

// A regular file of one link is written over in place. It is emptied only
// once the open file is known to be the one that was looked at: O_NOFOLLOW
// and O_NONBLOCK keep the open from following a link or waiting on a FIFO
// that took the name meanwhile, and the check after it catches a file that
// got another name. Leaves fd_ at -1 when the name changed.
std::optional<std::string> TargetFile::open_existing(FileIdentity existing) {
  const int fd = ::open(name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP || errno == ENXIO) return std::nullopt;
    return system_problem("cannot write", name_, errno);
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || opened.st_dev != existing.device ||
      opened.st_ino != existing.inode || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
    ::close(fd);
    return std::nullopt;
  }
  // Ours to empty and write: from here on a stop removes it.
  note_unfinished_file(name_);
  fd_ = fd;
  written_ = existing;
  if (opened.st_size > 0 && ::ftruncate(fd_, 0) != 0) {
    return system_problem("cannot write", name_, errno);
  }
  return std::nullopt;
}

std::optional<std::string> TargetFile::write_all(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    // A regular file that takes no byte at all is full.
    if (put <= 0) return system_problem("cannot write", name_, put < 0 ? errno : ENOSPC);
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return std::nullopt;
}

std::optional<std::string> TargetFile::finish() {
  // close() is where some file systems report a write that could not be
  // stored after all; the file is then removed like any unfinished one.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    remove_if_ours();
    return system_problem("cannot write", name_, error);
  }
  forget_unfinished_file();
  return std::nullopt;
}

std::optional<std::string> remove_old_target(const std::string& name) {
  // unlink() never removes a directory.
  if (::unlink(name.c_str()) == 0 || errno == ENOENT || errno == EISDIR) return std::nullopt;
  return system_problem("cannot delete the old", name, errno);
}

}  // namespace kinlist
