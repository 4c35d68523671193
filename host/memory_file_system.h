#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/file_system.h"

namespace kinlist {

// Files held in memory, for tests and fuzz targets. A file can be given a
// capacity, after which writes store nothing more, as on a full disk.
class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  // Names that exist but cannot be opened.
  std::vector<std::string> locked;
  // Bytes a file may hold at most.
  std::map<std::string, std::size_t> capacity;

  bool file_exists(const std::string& name) override;
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  int create_file(const std::string& name) override;
  int create_own_file(const std::string& name) override { return create_file(name); }
  bool can_be_replaced(const std::string& name) override { return !is_locked(name); }
  // The temporary file gets the capacity of `name`: both are on one disk.
  int create_temporary(const std::string& name, std::string& temporary) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& name) override;
  std::ptrdiff_t read(int handle, std::span<char> into) override;
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override;
  void close(int handle) override;
  int last_error() const override { return last_error_; }

  // How many handles are open now.
  std::size_t open_handles() const;

 private:
  struct Open {
    std::string name;
    std::size_t position = 0;
    bool open = false;
  };

  bool is_locked(const std::string& name) const;
  int open(const std::string& name);

  std::vector<Open> handles_;
  int last_error_ = 0;
  int temporaries_made_ = 0;
};

}  // namespace kinlist
