#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kinlist {

// The new content of a file, written under a hidden temporary name in the
// same directory and put in the file's place by commit() in one rename.
// Whoever looks at the name meanwhile sees the old file (or none) and then
// the complete new one, never a part; and a symbolic link of that name is
// replaced itself, so the file it points to is never written.
//
// A replacement that was opened but not committed (a write failed, the disk
// is full) removes the temporary file and the target as well: the name then
// holds neither a part of the new content nor the old file, which could be
// taken for the new one.
class FileReplacement {
 public:
  explicit FileReplacement(std::string target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file. Refuses a target that exists and is
  // neither a regular file nor a symbolic link (a directory, a FIFO, a
  // device), so that none of those is ever replaced. Returns the problem,
  // or nothing when the file is ready for writing at fd().
  std::optional<std::string> open();
  int fd() const { return fd_; }

  // Writes all of `bytes` at the end of the file.
  std::optional<std::string> write_all(const char* bytes, std::size_t size);

  // Closes the file and renames it to the target.
  std::optional<std::string> commit();

 private:
  std::string target_;
  std::string temporary_;  // empty once committed, or before open()
  int fd_ = -1;
};

}  // namespace kinlist
