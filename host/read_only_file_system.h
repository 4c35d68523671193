#pragma once

#include "host/file_system.h"

namespace kinlist {

// Lets reads through to another file system and refuses every write: no
// file can be opened for writing, created, renamed, removed or written, no
// folder made, removed, renamed or exchanged, and the directory counts as
// one that cannot be written. What would have been written is counted, so
// a caller can show that nothing was.
class ReadOnlyFileSystem final : public FileSystem {
 public:
  explicit ReadOnlyFileSystem(FileSystem& files) : files_(files) {}

  bool file_exists(const std::string& name) override { return files_.file_exists(name); }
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
  std::int64_t file_size(const std::string& name) override { return files_.file_size(name); }
  EntryKind entry_kind(const std::string& name) override;
  FileLook look_through(const std::string& name) override;
  std::optional<std::string> real_path(const std::string& name) override;
  bool read_entries(const std::string& folder, const EntryTaker& take) override;
  bool make_folder(const std::string& name) override;
  bool remove_folder(const std::string& name) override;
  bool rename_entry(const std::string& from, const std::string& to) override;
  Exchange exchange_entries(const std::string& first, const std::string& second) override;

  // How many times a file was to be opened for writing, created, renamed,
  // removed or written, or a folder made, removed, renamed or exchanged.
  int refused_writes() const { return refused_writes_; }

 private:
  int refuse();
  // Takes the other file system's last error for a failed read.
  void take_error() { failed(files_.last_error()); }

  FileSystem& files_;
  int refused_writes_ = 0;
};

}  // namespace kinlist
