#include "host/file_failure.h"

#include <cerrno>
#include <cstring>

#include "host/folder_paths.h"

namespace kinlist {
namespace {

// The current directory's absolute path, or "." when the system cannot
// tell.
std::string current_directory_path() {
  int error = 0;
  return real_folder_path(".", error).value_or(".");
}

}  // namespace

RunError file_failure(int number, const std::string& what, const std::string& name,
                      int system_error) {
  if (system_error == ENOSPC || system_error == EDQUOT) number = error_number::disk_full;
  return RunError(number, "cannot " + what + " \"" + name + "\": " + std::strerror(system_error));
}

RunError unwritable_directory(int system_error) {
  return file_failure(error_number::cannot_open, "write into the directory",
                      current_directory_path(), system_error);
}

RunError unlistable_directory(int system_error) {
  return file_failure(error_number::cannot_open, "list the directory", current_directory_path(),
                      system_error);
}

}  // namespace kinlist
