#pragma once

#include "host/file_system.h"

namespace kinlist {

// The file system of the current directory, through the POSIX and Linux
// calls.
class PosixFileSystem : public FileSystem {
 public:
  bool file_exists(const std::string& name) override;
  int open_if_exists(const std::string& name) override;
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  int create_file(const std::string& name) override;
  int create_own_file(const std::string& name) override;
  int create_new_file(const std::string& name) override;
  int create_temporary(const std::string& name, std::string& temporary) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& name) override;
  std::ptrdiff_t read(int handle, std::span<char> into) override;
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override;
  bool close(int handle) override;

  bool directory_writable() override;
  bool directory_readable() override;
  std::int64_t file_size(const std::string& name) override;
  EntryKind entry_kind(const std::string& name) override;
  FileLook look_through(const std::string& name) override;
  std::optional<std::string> real_path(const std::string& name) override;
  bool read_entries(const std::string& folder, const EntryTaker& take) override;
  bool make_folder(const std::string& name) override;
  bool remove_folder(const std::string& name) override;
  bool rename_entry(const std::string& from, const std::string& to) override;
  Exchange exchange_entries(const std::string& first, const std::string& second) override;

 private:
  int open_blocking(const std::string& name, int flags);
  // Keeps errno for last_error(); gives -1.
  int failed_now();
  // True when a call that gives 0 on success, and -1 with errno set
  // otherwise, gave `result` 0; else keeps errno.
  bool done(int result);
};

}  // namespace kinlist
