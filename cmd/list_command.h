#pragma once

#include <string>

#include "cmd/batch_line.h"
#include "cmd/problems.h"

namespace kinlist {

// Carries out "dir PATTERN > FILE" in the current directory. Listed is every
// regular file, a symbolic link to one included, whose name matches the
// pattern, does not begin with "." and holds no line feed (which would break
// the line shape of the listing). Nothing is ever opened but the directory
// itself and the listing file, so a FIFO or device cannot block the run.
// FILE is written in place as TargetFile says. Hidden temporary files that a
// killed interpreter left behind are removed on the way (see
// remove_stale_files). A matching name that cannot be looked at (stat()
// fails, as on a damaged file system) is left out of FILE and is a problem
// of its own, with the system's reason; kinlist finds such a page by a look
// of its own, as the interpreter's reports do not reach it.
Problems run_list_command(const ListCommand& command);

// Whether a file of that name is listed, by its name alone: it matches the
// pattern, does not begin with "." and holds no line feed.
bool is_listed_name(const std::string& pattern, const std::string& name);

}  // namespace kinlist
