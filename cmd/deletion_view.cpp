#include "cmd/deletion_view.h"

#include "cmd/name_pattern.h"
#include "host/folder_reading.h"

namespace kinlist {
namespace {

// The entry itself, not what it points to: the entry is what del removes,
// so a link counts as a link even when it points to a directory. Anything
// but a file, a link or a folder del leaves alone.
std::optional<EntryKind> kind_by_look(const std::string& name) {
  int error = 0;
  const EntryKind kind = entry_kind_of(name, error);
  if (kind == EntryKind::none || kind == EntryKind::unknown) return std::nullopt;
  return kind;
}

}  // namespace

bool DeletionView::read_directory(Problems& problems) {
  auto names = current_directory_names(problems);
  if (!names) {
    unreadable_ = true;
    return false;
  }
  // The names stay where they are: moving the vector keeps its strings.
  kinds_.clear();
  names_ = std::move(*names);
  kinds_.reserve(names_.size());
  for (const auto& [name, kind] : names_) kinds_.emplace(name, kind);
  read_ = true;
  return true;
}

void DeletionView::removed(const std::string& name) { kinds_.erase(name); }

std::optional<EntryKind> DeletionView::kind_of(const std::string& name) {
  if (!read_ && !unreadable_ && ++looks_ > 1) {
    // A directory that cannot be read is no problem of a plain name: each
    // such name is looked at by itself, as the first one was.
    Problems unreported;
    read_directory(unreported);
  }
  if (!read_) return kind_by_look(name);
  const auto found = kinds_.find(name);
  if (found == kinds_.end()) return std::nullopt;
  if (found->second == EntryKind::unknown) return kind_by_look(name);
  return found->second;
}

std::optional<std::vector<std::string>> DeletionView::selected_by(std::string_view pattern,
                                                                  Problems& problems) {
  if (!read_ && !read_directory(problems)) return std::nullopt;
  std::vector<std::string> selected;
  for (const auto& [name, kind] : kinds_) {
    if (pattern_selects(pattern, name)) selected.emplace_back(name);
  }
  return selected;
}

void DeletionView::forget() {
  kinds_.clear();
  names_.clear();
  read_ = false;
  unreadable_ = false;
  looks_ = 0;
}

}  // namespace kinlist
