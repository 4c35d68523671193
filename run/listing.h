#pragma once

#include <string>
#include <vector>

#include "host/folder_reading.h"
#include "pages/page_list.h"

namespace kinlist {

class BatchRunner;
class FileSystem;
class TextChannels;

// Writes "dir.bat" on channel 3 and starts it: it lists the pages into the
// listing file.
void write_listing_batch(TextChannels& channels, BatchRunner& batches);

// Opens the listing file on channel 1; false when it does not exist.
bool open_listing(TextChannels& channels);

// Reads the listing on channel 1 into `pages` as PageListReader makes the
// list of its lines, and closes the channel. Returns how many page names
// found no slot. The page name of every line that yields one goes into
// `whole_names` too, whole (whole_page_name_of_line()), in the listing's
// order.
int read_page_list(TextChannels& channels, PageList& pages, std::vector<std::string>& whole_names);

// A page of the folder that the listing left out, since it cannot be
// looked at, and the system's reason.
struct UnseenPage {
  std::string name;
  std::string reason;

  bool operator==(const UnseenPage&) const = default;
};

// The pages that the listing left out as they cannot be looked at (stat()
// fails, as on a damaged file system, and the interpreter's report of it
// does not reach the run): the names among `entries`, the folder as the
// run read it itself, that the listing batch would list as pages but whose
// page name none of `listed` (the whole names of read_page_list()) is.
// Each of them is looked at once more, which tells a page that cannot be
// looked at from a name that leads nowhere or came after the listing.
std::vector<UnseenPage> pages_not_looked_at(FileSystem& files,
                                            const std::vector<FolderEntry>& entries,
                                            const std::vector<std::string>& listed);

}  // namespace kinlist
