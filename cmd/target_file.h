#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kinlist {

// Which file a name stands for.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

// The file that a copy or a listing writes, written in place under its own
// name. Whatever stands under the name and is not a regular file of one
// link (a symbolic link, a file with other names, a FIFO, a socket, a
// device) is removed first and never opened, so nothing is ever written
// through a link or into anything but the new file; a directory is refused
// and left alone.
//
// A file that was opened but not finished (a write failed, the disk is
// full, the interpreter was told to stop) is removed: the name then holds
// neither a part of the new content nor the old file, either of which could
// be taken for the new one.
class TargetFile {
 public:
  explicit TargetFile(std::string name);
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  // Makes the file empty and ready for writing at fd(). A target that is
  // the file `source` itself is refused, so that a copy onto itself does
  // not empty it. Returns the problem, or nothing when it is ready.
  std::optional<std::string> open(std::optional<FileIdentity> source = std::nullopt);
  int fd() const { return fd_; }

  // Writes all of `bytes` at the end of the file.
  std::optional<std::string> write_all(const char* bytes, std::size_t size);

  // Closes the file, which is then complete.
  std::optional<std::string> finish();

 private:
  std::optional<std::string> note_written_file();
  std::optional<std::string> open_existing(FileIdentity existing);
  void remove_if_ours();

  std::string name_;
  int fd_ = -1;
  FileIdentity written_;  // the file opened at fd_
};

// Clears the name of a target that is not made after all (its source is
// missing), so that an older file under it is not taken for the copy: a
// file, link, FIFO, socket or device goes, a directory stays. Returns the
// problem, or nothing when the name is free or a directory.
std::optional<std::string> remove_old_target(const std::string& name);

}  // namespace kinlist
