#pragma once

#include "pages/page_list.h"
#include "pages/page_scan.h"

namespace kinlist {

struct LabelSet;
class TextChannels;

// Scans the working copy of a slot on channel 1; a missing copy gives an
// empty result.
PageScanResult scan_working_copy(TextChannels& channels, int slot, const LabelSet& labels);

// The pass over the pages in slot order: each page's working copy is
// scanned, its index entry written and its record and info line count
// stored.
void process_pages(TextChannels& channels, const LabelSet& labels, const PageList& pages,
                   PageRecords& records, InfoLineCounts& counts);

}  // namespace kinlist
