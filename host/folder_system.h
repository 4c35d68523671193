#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlist {

// What a name in a folder stands for, symbolic links not followed.
enum class EntryKind { none, regular_file, folder, other };

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::none;
};

// The folder operations a run needs beside its text files: to look at a
// folder's entries, make and remove folders and files, write a new file at
// once, and put a folder in place of another. Names are relative to the current directory. A
// failing call throws RunError with its number and what failed on which name.
class FolderSystem {
 public:
  virtual ~FolderSystem() = default;

  // EntryKind::none when there is no such entry.
  virtual EntryKind entry_kind(const std::string& name) = 0;
  // The entries of a folder, without "." and "..", in no particular order.
  virtual std::vector<FolderEntry> entries(const std::string& folder) = 0;

  virtual void make_folder(const std::string& name) = 0;
  // Creates a file that does not exist yet, never through a symbolic link,
  // and writes `bytes` into it.
  virtual void write_new_file(const std::string& name, std::string_view bytes) = 0;
  // Removes a file, or a symbolic link itself; never a folder.
  virtual void remove_file(const std::string& name) = 0;
  // Removes an empty folder.
  virtual void remove_folder(const std::string& name) = 0;

  // Gives `to` the entry of `from`; fails when `to` exists.
  virtual void rename_entry(const std::string& from, const std::string& to) = 0;
  // Swaps the entries of two names in one step, so that no moment has one
  // of them missing. False, with nothing changed, where the file system
  // cannot do that.
  virtual bool exchange_entries(const std::string& first, const std::string& second) = 0;
};

}  // namespace kinlist
