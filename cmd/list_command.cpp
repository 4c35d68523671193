#include "cmd/list_command.h"

#include "cmd/directory_names.h"
#include "cmd/listing_format.h"
#include "cmd/name_pattern.h"
#include "cmd/stale_files.h"
#include "cmd/target_file.h"
#include "host/folder_reading.h"

namespace kinlist {

bool is_listed_name(const std::string& pattern, const std::string& name) {
  return !name.starts_with('.') && name.find('\n') == std::string::npos &&
         name_matches(pattern, name);
}

Problems run_list_command(const ListCommand& command) {
  Problems problems;
  const auto names = current_directory_names(problems);
  if (!names) return problems;
  // The listing batch starts every run, so what an interpreter killed in an
  // earlier run left behind goes at the start of the next one.
  remove_stale_files(*names);

  std::vector<ListedFile> files;
  Problems unseen;
  for (const auto& [name, kind] : *names) {
    if (!is_listed_name(command.pattern, name)) continue;
    // A link to a regular file counts, a dangling one does not; a FIFO or
    // a device is told apart without being opened.
    const FollowedEntry file = followed_entry(name);
    if (file.kind == EntryKind::regular_file) files.push_back({name, file.size});
    // A name that cannot be looked at (a damaged file system) is not
    // listed, since its kind and size are not known, and it is said.
    if (file.kind == EntryKind::unknown) {
      unseen.push_back(system_problem("cannot look at", name, file.error));
    }
  }

  const std::string listing = format_listing(std::move(files));
  TargetFile target(command.target);
  if (auto problem = target.open()) return {*problem};
  if (auto problem = target.write_all(listing.data(), listing.size())) return {*problem};
  if (auto problem = target.finish()) return {*problem};
  return unseen;
}

}  // namespace kinlist
