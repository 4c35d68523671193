#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cmd/directory_names.h"
#include "cmd/problems.h"

namespace kinlist {

// What kind of entry each name of the current directory is, for del: a
// look at the name itself for the first del line, one reading of the whole
// directory once a second one follows. The cleanup batch deletes some
// hundred files, one name per line; looked up here, they cost one reading
// of the directory instead of a look at every name. A line that is no del
// line may change the directory, and forget() then drops what was read.
class DeletionView {
 public:
  // The kind of the entry `name` (read from the entry itself where the file
  // system does not tell it with the name), or nothing when there is no
  // such entry.
  std::optional<EntryKind> kind_of(const std::string& name);
  // The names that `pattern` selects (see pattern_selects), read from the
  // directory; nothing, with the problem added, when it cannot be read.
  std::optional<std::vector<std::string>> selected_by(std::string_view pattern, Problems& problems);
  // `name` is gone.
  void removed(const std::string& name);
  void forget();

 private:
  bool read_directory(Problems& problems);

  std::vector<FolderEntry> names_;  // owns the names that `kinds_` views
  std::unordered_map<std::string_view, EntryKind> kinds_;
  bool read_ = false;
  bool unreadable_ = false;
  int looks_ = 0;
};

}  // namespace kinlist
