#pragma once

#include "cmd/batch_line.h"
#include "cmd/problems.h"

namespace kinlist {

// Carries out "copy SOURCE TARGET": the bytes of SOURCE, exactly, become the
// file TARGET (see FileReplacement for how TARGET is replaced). A SOURCE
// that is missing or is not a regular file (a symbolic link to one is
// followed) is passed over with one problem, and is never read when it is a
// FIFO or device.
Problems run_copy_command(const CopyCommand& command);

}  // namespace kinlist
