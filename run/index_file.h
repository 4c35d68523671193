#pragma once

#include <string>
#include <string_view>

#include "pages/working_files.h"

namespace kinlist {

class GenerationGrid;
struct LabelSet;
class TextChannels;

// "index.htm", written on channel 2 from its head to its tail.

// True when "index.htm", which must exist, begins as every index kinlist
// writes does (begins_as_index), read on the index channel before the run
// writes it. A file that cannot be read throws RunError.
bool index_is_kinlists(TextChannels& channels);

// Where the lines of "index.htm" go: into a hidden file beside `replaced`
// (the index itself, or the file that a link "index.htm" leads to), renamed
// onto it once the index is whole; or, `into`, into what "index.htm" is (a
// device).
struct IndexWriting {
  std::string replaced = index_file_name;
  bool into = false;
};

// Opens "index.htm" and writes its head, title line and first rule.
void open_index_document(TextChannels& channels, const LabelSet& labels,
                         const IndexWriting& writing = {});
void write_index_entry(TextChannels& channels, std::string_view page_name,
                       std::string_view info_mark);
// The rule after the last entry.
void write_index_rule(TextChannels& channels);
// The chart block: heading, table and its 49 rows.
void write_generations_chart(TextChannels& channels, const GenerationGrid& grid,
                             const LabelSet& labels);
// The closing rule and tags.
void write_index_tail(TextChannels& channels);

}  // namespace kinlist
