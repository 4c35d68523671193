#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/finding.h"
#include "pages/page_list.h"

namespace kinlist {

// A file of the directory as the listing of the pages sees it.
struct DirectoryFile {
  std::string name;
  bool regular_file = true;
  bool listed = false;                   // the listing of the pages holds it
  std::optional<std::string> page_name;  // the page name its listing line yields
  bool removed_by_run = false;           // a run deletes it as a killed run's leftover
  bool working_file = false;             // the name of one of a run's working files
  // For index.htm: a run stops at it rather than replace it, since kinlist
  // did not write it (it does not begin with an index's opening lines), or
  // since it cannot be read; then `unreadable` holds the system's words.
  bool foreign_index = false;
  std::string unreadable;
  // For a name that the listing would list as a page: the system's words
  // where it cannot be looked at (a damaged file system), which leaves it
  // out of the listing.
  std::string unseen;
};

// What the names of the directory's files do that their writer probably
// did not mean: pages that cannot be looked at, files that look like pages
// but are not listed, names that
// the listing cuts or leaves out, pages past the 601st, files of the user's
// that a run deletes, an index.htm that a run stops at, a directory without
// pages. `files` stand in the listing's order; `left_out` is how many page
// names found no slot, which are those of the last files that yield one.
std::vector<Finding> check_names(const std::vector<DirectoryFile>& files, const PageList& pages,
                                 std::size_t left_out);

}  // namespace kinlist
