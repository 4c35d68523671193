#pragma once

#include <string>
#include <vector>

#include "people/family.h"
#include "run/run_stop.h"

namespace kinlist {

class FileSystem;
struct LabelSet;
class TextChannels;

// The people model is read from the pages themselves, not from working
// copies: every page of the folder, with no limit of 601 (that limit is the
// index's), each opened only for reading.

// The pages of the current directory as the people model reads them: every
// regular file (a symbolic link counting by what it points to) that the
// listing batch lists ("*.htm") and whose whole name is a page name (no
// blank, none of the names the index leaves out), however long: the 200
// bytes of the index's page names do not apply. A name that cannot be
// looked at (a damaged file system) is among them, so that its reading
// names it with the system's reason. In byte order. A directory that
// cannot be read throws RunError.
std::vector<std::string> family_page_names(FileSystem& files);

// A page that could not be read, and the system's reason.
struct UnreadablePage {
  std::string name;
  std::string reason;

  bool operator==(const UnreadablePage&) const = default;
};

// Reads the family from `pages`, each on the family page channel under its
// whole name, its lines whole: the pieces of 261 bytes that the line reader
// hands out are joined again. A page that cannot be read is added to
// `unreadable` and passed over. `stop` is looked at before each page.
Family read_folder_family(TextChannels& channels, const std::vector<std::string>& pages,
                          const LabelSet& labels, std::vector<UnreadablePage>& unreadable,
                          const StopPoint& stop = {});

// What a run says of each thing that the bounds of the people model left
// out of a page (Family::left_out), one line each beginning with
// "kinlist: ": the page, the line and what `output` (the file or the
// charts written from the family) lacks.
std::vector<std::string> family_left_out_messages(const Family& family, const std::string& output);

}  // namespace kinlist
