#pragma once

#include <string>

#include "host/run_error.h"

namespace kinlist {

// The RunError of a FileSystem call that failed with `system_error` (its
// last_error()): "cannot WHAT "NAME": " and the system's words, numbered
// `number`, or error_number::disk_full when the disk or the quota is full.
RunError file_failure(int number, const std::string& what, const std::string& name,
                      int system_error);

// The RunError of a current directory in which no file can be made (-2),
// which names the directory by its absolute path.
RunError unwritable_directory(int system_error);

// The RunError of a current directory whose names cannot be read (-2): it
// can be entered but not listed, so neither its pages nor its lock can be
// had. It names the directory by its absolute path.
RunError unlistable_directory(int system_error);

}  // namespace kinlist
