#pragma once

#include "cmd/batch_line.h"
#include "cmd/problems.h"

namespace kinlist {

// Carries out "copy SOURCE TARGET": the bytes of SOURCE, exactly, become the
// file TARGET, written in place (see TargetFile for how an existing TARGET
// is replaced). A SOURCE that is missing or is not a regular file (a
// symbolic link to one is followed) is passed over with one problem, is
// never read when it is a FIFO or device, and leaves no TARGET: an older
// file of that name is removed.
Problems run_copy_command(const CopyCommand& command);

}  // namespace kinlist
