#pragma once

#include "cmd/batch_line.h"
#include "cmd/deletion_view.h"
#include "cmd/problems.h"

namespace kinlist {

// Carries out "del NAME" in the current directory: every entry that NAME
// names (wildcards allowed, see pattern_selects) and that is a regular file
// or a symbolic link is removed; a link goes itself, never what it points
// to. Directories and other entries are left alone, and a name that names
// nothing is passed over silently. A NAME with a "/" is refused, since it
// could reach beyond the current directory. `view` tells the kind of each
// entry and is told of each one removed.
Problems run_delete_command(const DeleteCommand& command, DeletionView& view);

}  // namespace kinlist
