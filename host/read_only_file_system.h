#pragma once

#include "host/file_system.h"

namespace kinlist {

// Lets reads through to another file system and refuses every write: a file
// cannot be opened for writing or created, and writing fails. What would
// have been written is counted, so a caller can show that nothing was.
class ReadOnlyFileSystem final : public FileSystem {
 public:
  explicit ReadOnlyFileSystem(FileSystem& files) : files_(files) {}

  bool file_exists(const std::string& name) override { return files_.file_exists(name); }
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  int create_file(const std::string& name) override;
  int create_own_file(const std::string& name) override;
  // Nothing can be put in the place of a file here.
  bool can_be_replaced(const std::string&) override { return false; }
  int create_temporary(const std::string& name, std::string& temporary) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& name) override;
  std::ptrdiff_t read(int handle, std::span<char> into) override;
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override;
  void close(int handle) override { files_.close(handle); }
  int last_error() const override { return last_error_; }

  // How many times a file was to be opened for writing, created, renamed,
  // removed or written.
  int refused_writes() const { return refused_writes_; }

 private:
  int refuse();

  FileSystem& files_;
  int last_error_ = 0;
  int refused_writes_ = 0;
};

}  // namespace kinlist
