#include "cmd/directory_names.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

namespace kinlist {
namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::optional<std::vector<DirectoryName>> current_directory_names(Problems& problems) {
  std::unique_ptr<DIR, DirectoryCloser> directory(::opendir("."));
  if (!directory) {
    problems.push_back(system_problem("cannot read the directory", ".", errno));
    return std::nullopt;
  }
  std::vector<DirectoryName> names;
  for (;;) {
    // readdir() tells its end from an error only through errno.
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) break;
    names.push_back({entry->d_name, entry->d_type});
  }
  if (errno != 0) {
    problems.push_back(system_problem("cannot read the directory", ".", errno));
    return std::nullopt;
  }
  return names;
}

}  // namespace kinlist
