#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cmd/problems.h"

namespace kinlist {

// The names of all entries of the current directory, "." and ".." among
// them, in the order the system gives. Nothing when the directory cannot be
// read; the problem is then added to `problems`.
std::optional<std::vector<std::string>> current_directory_names(Problems& problems);

}  // namespace kinlist
