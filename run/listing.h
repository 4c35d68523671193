#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
// found no slot. The page name of every line that yields one is handed to
// `whole_name` too, whole (whole_page_name_of_line()), in the listing's
// order, and is not kept.
int read_page_list(TextChannels& channels, PageList& pages,
                   const std::function<void(std::string_view)>& whole_name);

// The names of the folder, as the run read it itself, that the listing
// batch would list as pages, held to the page names the listing gave. A
// folder may hold tens of thousands of pages: their names are kept in
// blocks of text, each name ended by a zero byte, which no name holds, and
// known by where it stands. Every name is added before the first that the
// listing gave.
class FolderPages {
 public:
  // Keeps the entry's name when the listing batch would list it as a page:
  // a name that matches "*.htm" and yields a page name, of anything but a
  // folder or a device.
  void add(const FolderEntry& entry);
  // The listing gave this whole page name: every name kept that yields it
  // is listed.
  void listed(std::string_view whole_name);
  // The names kept that the listing did not give, in name order.
  std::vector<std::string> not_listed() const;

 private:
  // A block holds the names that fit in it whole; a place is the block's
  // number times the block size and the place in the block.
  static constexpr std::size_t block_size = 64 * 1024;

  std::string_view page_name_at(std::size_t place) const;
  std::string_view name_around(std::size_t page_place) const;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = block_size;
  // Where the page name of each name begins (it ends the name), in the
  // order of the page names once the first listed() has sorted them.
  std::vector<std::uint32_t> page_starts_;
  std::vector<bool> listed_;
  bool sorted_ = false;
};

// A page of the folder that the listing left out, since it cannot be
// looked at, and the system's reason.
struct UnseenPage {
  std::string name;
  std::string reason;

  bool operator==(const UnseenPage&) const = default;
};

// The pages that the listing left out as they cannot be looked at (stat()
// fails, as on a damaged file system, and the interpreter's report of it
// does not reach the run): the names of `folder` that the listing did not
// give. Each of them is looked at once more, which tells a page that
// cannot be looked at from a name that leads nowhere or came after the
// listing. In name order.
std::vector<UnseenPage> pages_not_looked_at(FileSystem& files, const FolderPages& folder);

}  // namespace kinlist
