#pragma once

#include <optional>
#include <vector>

#include "cmd/problems.h"
#include "host/folder_reading.h"

namespace kinlist {

// The entries of the current directory but "." and "..", in the order the
// system gives, each with its kind as the directory records it. Nothing
// when the directory cannot be read; the problem is then added to
// `problems`.
std::optional<std::vector<FolderEntry>> current_directory_names(Problems& problems);

}  // namespace kinlist
