#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <string>

namespace kinlist {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

// The value is written with its "@" doubled.
void GedcomLines::one_line(int level, std::string_view tag, std::string_view value) {
  // Levels run from 0 to 3 here; any other is written digit by digit.
  bytes_ += std::to_string(level);
  bytes_ += ' ';
  bytes_ += tag;
  if (!value.empty()) {
    bytes_ += ' ';
    for (std::size_t at = 0; at < value.size();) {
      const std::size_t sign = std::min(value.find('@', at), value.size());
      bytes_.append(value.substr(at, sign - at));
      if (sign == value.size()) break;
      bytes_ += "@@";
      at = sign + 1;
    }
  }
  bytes_ += gedcom_line_end;
}

void GedcomLines::line(int level, std::string_view tag) { one_line(level, tag, ""); }

void GedcomLines::record(std::string_view id, std::string_view tag) {
  bytes_ += "0 @";
  bytes_ += id;
  bytes_ += "@ ";
  bytes_ += tag;
  bytes_ += gedcom_line_end;
}

void GedcomLines::pointer(int level, std::string_view tag, std::string_view id) {
  bytes_ += std::to_string(level);
  bytes_ += ' ';
  bytes_ += tag;
  bytes_ += " @";
  bytes_ += id;
  bytes_ += '@';
  bytes_ += gedcom_line_end;
}

void GedcomLines::text(int level, std::string_view tag, std::string_view raw_value) {
  // A line end of any kind starts a CONT line; other control characters,
  // which no GEDCOM line may hold, are written as blanks.
  std::string cleaned;
  std::string_view value = raw_value;
  if (std::any_of(raw_value.begin(), raw_value.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; })) {
    for (std::size_t at = 0; at < raw_value.size(); ++at) {
      const char c = raw_value[at];
      if (c == '\r') {
        if (at + 1 < raw_value.size() && raw_value[at + 1] == '\n') ++at;
        cleaned.push_back('\n');
      } else if (c == '\n') {
        cleaned.push_back('\n');
      } else {
        cleaned.push_back(static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? ' ' : c);
      }
    }
    value = cleaned;
  }
  bool first = true;
  while (true) {
    const std::size_t end = value.find('\n');
    const std::string_view part = value.substr(0, end);
    if (first) {
      if (value.empty()) return;
      text_line(level, tag, part);
    } else {
      text_line(level + 1, "CONT", part);
    }
    first = false;
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
}

// One line of text and as many CONC lines as its length needs.
void GedcomLines::text_line(int level, std::string_view tag, std::string_view value) {
  std::string_view line_tag = tag;
  int line_level = level;
  while (true) {
    // What the line holds besides the value: "LEVEL TAG ".
    const std::size_t room =
        gedcom_line_limit - (std::to_string(line_level).size() + 1 + line_tag.size() + 1);
    // Walk the value as far as its doubled form fits, noting the last
    // place between two non-blanks where it may be split.
    std::size_t used = 0;
    std::size_t at = 0;
    std::size_t split = 0;
    std::size_t any_split = 0;  // a character boundary, where no better place is
    for (; at < value.size(); ++at) {
      const std::size_t width = value[at] == '@' ? 2 : 1;
      if (used + width > room) break;
      used += width;
      const std::size_t next = at + 1;
      if (next < value.size() && !is_continuation(value[next])) {
        any_split = next;
        if (!is_blank(value[at]) && !is_blank(value[next])) split = next;
      }
    }
    if (at == value.size()) {
      one_line(line_level, line_tag, value);
      return;
    }
    if (split == 0) split = any_split;
    if (split == 0) split = at;  // a single character wider than a line cannot be
    one_line(line_level, line_tag, value.substr(0, split));
    value.remove_prefix(split);
    line_tag = "CONC";
    line_level = level + 1;
  }
}

}  // namespace kinlist
