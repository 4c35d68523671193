#pragma once

#include "host/file_system.h"

namespace kinlist {

// The file system of the current directory, through the POSIX calls.
class PosixFileSystem : public FileSystem {
 public:
  bool file_exists(const std::string& name) override;
  int open_if_exists(const std::string& name) override;
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  int create_file(const std::string& name) override;
  int create_own_file(const std::string& name) override;
  bool can_be_replaced(const std::string& name) override;
  int create_temporary(const std::string& name, std::string& temporary) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& name) override;
  std::ptrdiff_t read(int handle, std::span<char> into) override;
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override;
  void close(int handle) override;
  int last_error() const override { return last_error_; }

 private:
  int open_blocking(const std::string& name, int flags);
  // Sets last_error() from errno and gives -1, or false.
  int failed();

  int last_error_ = 0;
};

}  // namespace kinlist
