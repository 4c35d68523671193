#pragma once

#include "pages/page_list.h"

namespace kinlist {

class BatchRunner;
class TextChannels;

// Writes "dir2.bat" on channel 1 and starts it: it copies each page to its
// working copy.
void write_copy_batch(TextChannels& channels, BatchRunner& batches, const PageList& pages);

// Writes "dir3.bat" on channel 1: it deletes the working copies, the
// listing and the three batch files. The driver starts it once every file
// is closed.
void write_cleanup_batch(TextChannels& channels, const PageList& pages);

}  // namespace kinlist
