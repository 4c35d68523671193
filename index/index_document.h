#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinlist {

// "INDEX ", the title, nine non-breaking spaces and, when there is one, the
// subtitle in a smaller font, then a line break.
std::string build_title_line(std::string_view title_text, std::string_view subtitle_text);

// " + COUNT LABEL" in a smaller font after the link, for a count of 1 or
// more; empty otherwise.
std::string build_info_mark(std::int32_t info_line_count, std::string_view info_label);

// The link to a page, its info mark and a line break.
std::string index_entry_line(std::string_view page_name, std::string_view info_mark);

// The lines before the first entry: the document's head, the title line and
// the first rule.
std::vector<std::string> index_head_lines(std::string_view title_text,
                                          std::string_view subtitle_text);

// How many lines of a file begins_as_index() looks at.
inline constexpr std::size_t index_opening_line_count = 4;

// True when the first lines of a file (their line ends dropped) are those
// that every index of this format begins with: the three head lines and a
// title line that begins with "INDEX ", whatever follows. So an index that
// was edited by hand below them still counts as one that kinlist wrote.
bool begins_as_index(const std::vector<std::string>& first_lines);

// The rule after the last entry.
inline constexpr const char* index_rule_line = "<HR>";

// The lines after the chart: the closing rule and tags.
std::vector<std::string> index_tail_lines();

}  // namespace kinlist
