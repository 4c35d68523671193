#pragma once

#include "pages/page_list.h"

namespace kinlist {

class BatchRunner;
class TextChannels;

// Writes "dir.bat" on channel 3 and starts it: it lists the pages into the
// listing file.
void write_listing_batch(TextChannels& channels, BatchRunner& batches);

// Opens the listing file on channel 1; false when it does not exist.
bool open_listing(TextChannels& channels);

// Reads the listing on channel 1 into `pages` as PageListReader makes the
// list of its lines, and closes the channel. Returns how many page names
// found no slot.
int read_page_list(TextChannels& channels, PageList& pages);

}  // namespace kinlist
