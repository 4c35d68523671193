#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

struct LabelSet;
class TextChannels;

inline constexpr const char* index_file_name = "index.htm";

// "INDEX ", the title, nine non-breaking spaces and, when there is one, the
// subtitle in a smaller font, then a line break.
std::string build_title_line(std::string_view title_text, std::string_view subtitle_text);

// " + COUNT LABEL" in a smaller font after the link, for a count of 1 or
// more; empty otherwise.
std::string build_info_mark(std::int32_t info_line_count, std::string_view info_label);

// The link to a page, its info mark and a line break.
std::string index_entry_line(std::string_view page_name, std::string_view info_mark);

// Opens "index.htm" on channel 2 and writes its head, title line and first
// rule.
void open_index_document(TextChannels& channels, const LabelSet& labels);
void write_index_entry(TextChannels& channels, std::string_view page_name,
                       std::string_view info_mark);
// The rule after the last entry.
void write_index_rule(TextChannels& channels);
// The closing rule and tags.
void write_index_tail(TextChannels& channels);

}  // namespace kinlist
