#include "cmd/directory_names.h"

namespace kinlist {

std::optional<std::vector<FolderEntry>> current_directory_names(Problems& problems) {
  std::vector<FolderEntry> entries;
  if (const int error = read_folder(".", entries)) {
    problems.push_back(system_problem("cannot read the directory", ".", error));
    return std::nullopt;
  }
  return entries;
}

}  // namespace kinlist
