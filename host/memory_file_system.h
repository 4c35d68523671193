#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/file_system.h"

namespace kinlist {

// Files and folders held in memory, for tests and fuzz targets; it knows no
// symbolic links. A file can be given a capacity, after which writes store
// nothing more, as on a full disk.
class MemoryFileSystem : public FileSystem {
 public:
  // Every file by its path ("kinlist-charts/index.htm" in a folder).
  std::map<std::string, std::string> files;
  // The folders by their paths; the current directory "." is always there.
  std::set<std::string> folders;
  // Names that exist but cannot be opened.
  std::vector<std::string> locked;
  // Names that stand in their folder but cannot be looked at, each with the
  // system's number that every look at it and every open gives (EIO,
  // EUCLEAN), as on a damaged file system. The folder gives their kind as
  // not known.
  std::map<std::string, int> unseen;
  // Bytes a file may hold at most.
  std::map<std::string, std::size_t> capacity;
  // Bytes of a file that can be read before a read fails (EIO), as on a
  // failing disk.
  std::map<std::string, std::size_t> readable;
  // Files whose close says that what was written did not all reach them
  // (EIO), as a network file system or a failing disk may.
  std::set<std::string> lost_at_close;
  // What directory_writable() and directory_readable() say.
  bool writable = true;
  bool listable = true;
  // The process number that create_temporary() writes into its names.
  long writer = 4711;

  bool file_exists(const std::string& name) override;
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  int create_file(const std::string& name) override;
  int create_own_file(const std::string& name) override { return create_file(name); }
  int create_new_file(const std::string& name) override;
  // The temporary file gets the capacity of `name`, and its loss at close:
  // both are on one disk. Its writer's number is `writer`.
  int create_temporary(const std::string& name, std::string& temporary) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& name) override;
  std::ptrdiff_t read(int handle, std::span<char> into) override;
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override;
  bool close(int handle) override;

  bool directory_writable() override;
  bool directory_readable() override { return listable || refuse(EACCES); }
  std::int64_t file_size(const std::string& name) override;
  EntryKind entry_kind(const std::string& name) override;
  // Each file and folder is a file of its own, of one name.
  FileLook look_through(const std::string& name) override;
  // The name itself, from the root: "/" and the name.
  std::optional<std::string> real_path(const std::string& name) override;
  bool read_entries(const std::string& folder, const EntryTaker& take) override;
  bool make_folder(const std::string& name) override;
  bool remove_folder(const std::string& name) override;
  bool rename_entry(const std::string& from, const std::string& to) override;
  Exchange exchange_entries(const std::string& first, const std::string& second) override;

  // How many handles are open now.
  std::size_t open_handles() const;

 private:
  struct Open {
    std::string name;
    std::size_t position = 0;
    bool open = false;
  };

  // Keeps `error` for last_error(); gives false.
  bool refuse(int error) {
    failed(error);
    return false;
  }
  bool is_locked(const std::string& name) const;
  bool is_folder(const std::string& name) const;
  EntryKind entry_kind_of(const std::string& name) const;
  // 0 when the folder that is to hold `name` exists, else the system's
  // number for the path.
  int missing_parent(const std::string& name) const;
  // Gives every path at or under `from` the same place under `to`.
  void move_tree(const std::string& from, const std::string& to);
  int open(const std::string& name);

  std::vector<Open> handles_;
  int temporaries_made_ = 0;
};

}  // namespace kinlist
