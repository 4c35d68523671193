#pragma once

#include <functional>
#include <string>

namespace kinlist {

// The command interpreter: the text after "=" of the first environment
// entry that begins exactly with "COMSPEC=", when that text is not empty;
// else `kinlist-cmd` in the directory of the running program (never looked
// up on PATH or in the current directory). A COMSPEC value without a "/" is
// looked up in the directories of PATH as a shell would (see
// search_path); when none holds it, the name comes back as it is.
// `environment` is a null-terminated array of "NAME=value" entries.
std::string find_interpreter(const char* const* environment, const std::string& own_executable);

// The first "DIRECTORY/name" for the directories of `path`, separated by
// ":", for which `is_program` holds; an empty directory is the current one.
// The name as it is when there is none.
std::string search_path(const std::string& name, const std::string& path,
                        const std::function<bool(const std::string&)>& is_program);

// True for a regular file that this process may execute.
bool is_program_file(const std::string& path);

// The running program's own path, from the system (not from argv[0]);
// empty when the system cannot tell.
std::string own_executable_path();

}  // namespace kinlist
