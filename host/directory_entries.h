#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kinlist {

// One entry of a directory, as the listing sees it: what its name leads
// to, a symbolic link counting by what it points to.
struct DirectoryEntry {
  enum class Kind { regular_file, directory, other };

  std::string name;
  Kind kind = Kind::regular_file;
  std::uint64_t size = 0;
  // The system's number where the name cannot be looked at (as on a
  // damaged file system): the listing leaves it out, and its kind is other.
  int error = 0;

  bool operator==(const DirectoryEntry&) const = default;
};

// The entries of the current directory but "." and "..", in the order the
// system gives. Nothing is opened but the directory itself. Throws RunError
// -2 when the directory cannot be read.
std::vector<DirectoryEntry> current_directory_entries();

}  // namespace kinlist
