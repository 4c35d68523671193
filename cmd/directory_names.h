#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cmd/problems.h"

namespace kinlist {

// An entry of a directory as reading the directory gives it.
struct DirectoryName {
  std::string name;
  // The kind of entry, one of the DT_ values of <dirent.h>: DT_UNKNOWN
  // where the file system does not tell it with the name.
  unsigned char type = 0;
};

// The entries of the current directory, "." and ".." among them, in the
// order the system gives. Nothing when the directory cannot be read; the
// problem is then added to `problems`.
std::optional<std::vector<DirectoryName>> current_directory_names(Problems& problems);

}  // namespace kinlist
