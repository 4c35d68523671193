#include "cmd/delete_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cmd/directory_names.h"
#include "cmd/name_pattern.h"

namespace kinlist {
namespace {

// lstat(), not stat(): the entry itself is what is removed, so a link
// counts as a link even when it points to a directory.
bool is_deletable(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0) return false;
  return S_ISREG(status.st_mode) || S_ISLNK(status.st_mode);
}

void delete_entry(const std::string& name, Problems& problems) {
  if (!is_deletable(name)) return;
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
    problems.push_back(system_problem("cannot delete", name, errno));
  }
}

}  // namespace

Problems run_delete_command(const DeleteCommand& command) {
  Problems problems;
  if (command.name.find('/') != std::string::npos) {
    problems.push_back("\"" + command.name +
                       "\" not deleted: del takes names in this directory only");
    return problems;
  }
  // A plain name is removed straight away, without a walk through the
  // directory: the cleanup batch has one such line per working copy.
  if (!has_wildcards(command.name)) {
    delete_entry(command.name, problems);
    return problems;
  }
  // All names are read before the first one goes: what the directory
  // stream returns after one of its entries has been removed is unspecified.
  if (auto names = current_directory_names(problems)) {
    for (const std::string& name : *names) {
      if (pattern_selects(command.name, name)) delete_entry(name, problems);
    }
  }
  return problems;
}

}  // namespace kinlist
