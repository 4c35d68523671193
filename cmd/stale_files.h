#pragma once

#include <vector>

#include "cmd/directory_names.h"

namespace kinlist {

// Removes from the current directory the hidden temporary files
// ".kinlist-cmd-PID-N" that an interpreter killed while it copied left
// behind. Only regular files go, and only those whose process
// PID no longer runs; `names` are the directory's entries. A file that
// cannot be removed is passed over silently: it is no work of this batch.
void remove_stale_files(const std::vector<FolderEntry>& names);

}  // namespace kinlist
