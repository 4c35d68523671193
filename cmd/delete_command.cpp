#include "cmd/delete_command.h"

#include <unistd.h>

#include <cerrno>

#include "cmd/name_pattern.h"

namespace kinlist {
namespace {

void delete_entry(const std::string& name, DeletionView& view, Problems& problems) {
  const auto kind = view.kind_of(name);
  if (!kind || (*kind != EntryKind::regular_file && *kind != EntryKind::symbolic_link)) return;
  if (::unlink(name.c_str()) == 0 || errno == ENOENT) {
    view.removed(name);
  } else if (errno != EISDIR) {  // a directory took the name since the reading: it stays
    problems.push_back(system_problem("cannot delete", name, errno));
  }
}

}  // namespace

Problems run_delete_command(const DeleteCommand& command, DeletionView& view) {
  Problems problems;
  if (command.name.find('/') != std::string::npos) {
    problems.push_back("\"" + command.name +
                       "\" not deleted: del takes names in this directory only");
    return problems;
  }
  if (!has_wildcards(command.name)) {
    delete_entry(command.name, view, problems);
    return problems;
  }
  // All names are read before the first one goes: what the directory
  // stream returns after one of its entries has been removed is unspecified.
  if (auto names = view.selected_by(command.name, problems)) {
    for (const std::string& name : *names) delete_entry(name, view, problems);
  }
  return problems;
}

}  // namespace kinlist
