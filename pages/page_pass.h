#pragma once

#include <string>

#include "pages/page_list.h"

namespace kinlist {

struct LabelSet;
class TextChannels;

// Sets the record of a slot: the two reduced parent texts and the slot's
// page name.
void store_page_record(PageRecords& records, const PageList& pages, int slot,
                       std::string first_parent_text, std::string second_parent_text);

// The pass over the pages in slot order: each page's working copy is
// scanned, its index entry written and its record stored.
void process_pages(TextChannels& channels, const LabelSet& labels, const PageList& pages,
                   PageRecords& records);

}  // namespace kinlist
