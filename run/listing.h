#pragma once

#include <string>
#include <vector>

#include "pages/page_list.h"

namespace kinlist {

class BatchRunner;
class TextChannels;

// Writes "dir.bat" on channel 3 and starts it: it lists the pages into the
// listing file.
void write_listing_batch(TextChannels& channels, BatchRunner& batches);

// Opens the listing file on channel 1; false when it does not exist.
bool open_listing(TextChannels& channels);

// Reads the listing on channel 1 into `pages` (at most 601 names), closes
// the channel and sorts the list. Returns how many further page names found
// no slot; with `left_out_names`, those names are added to it in the
// listing's order.
int read_page_list(TextChannels& channels, PageList& pages,
                   std::vector<std::string>* left_out_names = nullptr);

}  // namespace kinlist
