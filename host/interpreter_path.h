#pragma once

#include <string>

namespace kinlist {

// The command interpreter: the text after "=" of the first environment
// entry that begins exactly with "COMSPEC=", else `kinlist-cmd` in the
// directory of the running program (never looked up on PATH or in the
// current directory). `environment` is a null-terminated array of
// "NAME=value" entries.
std::string find_interpreter(const char* const* environment, const std::string& own_executable);

// The running program's own path, from the system (not from argv[0]);
// empty when the system cannot tell.
std::string own_executable_path();

}  // namespace kinlist
