#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <string>

#include "pages/byte_positions.h"

namespace kinlist {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The UTF-8 forms of U+2028 and U+2029, the line and paragraph separators,
// and of U+0085, the next line: readers that split lines on them would see
// the rest of the text as a line of its own.
constexpr std::string_view line_separator = "\xE2\x80\xA8";
constexpr std::string_view paragraph_separator = "\xE2\x80\xA9";
constexpr std::string_view next_line = "\xC2\x85";

// The length of the line end at the start of `text` (LF, CR LF, CR or one
// of the separators), 0 where there is none.
std::size_t line_end_length(std::string_view text) {
  if (text.starts_with("\r\n")) return 2;
  if (text.front() == '\r' || text.front() == '\n') return 1;
  for (const std::string_view end : {line_separator, paragraph_separator, next_line}) {
    if (text.starts_with(end)) return end.size();
  }
  return 0;
}

// Whether `text` starts with a C1 control character, U+0080 to U+009F.
bool starts_with_c1_control(std::string_view text) {
  return text.size() >= 2 && text[0] == '\xC2' && static_cast<unsigned char>(text[1]) < 0xA0 &&
         is_continuation(text[1]);
}

// The length of a control character at the start of `text` other than a
// line end, which a line holds as a blank: C0, DEL or C1; 0 for any other.
std::size_t control_length(std::string_view text) {
  if (starts_with_c1_control(text)) return 2;
  return is_control(static_cast<unsigned char>(text.front())) ? 1 : 0;
}

// The length of the value's first part that fits in `room` bytes once its
// "@" are doubled, split as text() says; the whole length where it fits.
std::size_t fitting_length(std::string_view value, std::size_t room) {
  // How many bytes fit, each "@" taking two: the runs between them at once,
  // looked at no further than the room reaches.
  std::size_t at = 0;
  std::size_t used = 0;
  while (at < value.size() && used < room) {
    const std::size_t reach = std::min(value.size(), at + (room - used));
    const std::size_t sign = std::min(value.substr(0, reach).find('@', at), reach);
    used += sign - at;
    at = sign;
    if (at == reach) continue;
    if (used + 2 > room) break;
    used += 2;
    ++at;
  }
  if (at == value.size()) return at;
  // The last place within them between two bytes that are not blanks, else
  // the last character boundary.
  std::size_t any_split = 0;
  for (std::size_t split = at; split > 0; --split) {
    if (is_continuation(value[split])) continue;
    if (!is_blank(value[split - 1]) && !is_blank(value[split])) return split;
    if (any_split == 0) any_split = split;
  }
  return any_split != 0 ? any_split : at;  // a single character wider than a line cannot be
}

// The length of a line's value shortened until it no longer both begins and
// ends with "@": cut after its first "@", or before its last where a blank
// follows the first and none precedes the last.
std::size_t length_not_read_as_pointer(std::string_view part) {
  while (part.size() >= 2 && part.front() == '@' && part.back() == '@') {
    const bool blank_after_first = is_blank(part[1]);
    const bool blank_before_last = is_blank(part[part.size() - 2]);
    part = part.substr(0, blank_after_first && !blank_before_last ? part.size() - 1 : 1);
  }
  return part.size();
}

// The length of the white space at the start of `text`: a control byte or
// blank, or one of the Unicode spaces that readers strip (U+0085, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::size_t white_space_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first <= 0x20 || first == 0x7F) return 1;
  if (text.starts_with(next_line) || text.starts_with("\xC2\xA0")) return 2;
  if (text.size() < 3) return 0;
  const std::string_view three = text.substr(0, 3);
  const auto last = static_cast<unsigned char>(three[2]);
  if (three == "\xE1\x9A\x80" || three == "\xE3\x80\x80" || three == "\xE2\x81\x9F") return 3;
  if (three.starts_with("\xE2\x80") &&
      (last <= 0x8A || last == 0xA8 || last == 0xA9 || last == 0xAF))
    return 3;
  return 0;
}

}  // namespace

namespace {

// The text without the white space at its ends.
std::string_view without_white_ends(std::string_view text) {
  for (std::size_t length = 0; (length = white_space_length(text)) > 0;) text.remove_prefix(length);
  while (!text.empty()) {
    std::size_t length = 0;
    for (std::size_t last = 1; last <= std::min<std::size_t>(3, text.size()); ++last) {
      if (white_space_length(text.substr(text.size() - last)) == last) length = last;
    }
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return text;
}

}  // namespace

bool reads_as_pointer(std::string_view text) {
  text = without_white_ends(text);
  return !text.empty() && text.front() == '@' && text.back() == '@';
}

// A line end is white space, and no character of it runs over into a
// line: the first and the last byte that are not white space are those of
// the first and the last line that holds some.
bool reads_as_pointer(const std::vector<std::string_view>& lines) {
  const auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view line) {
    return !without_white_ends(line).empty();
  });
  if (first == lines.end()) return false;
  const auto last = std::find_if(lines.rbegin(), lines.rend(), [](std::string_view line) {
    return !without_white_ends(line).empty();
  });
  return without_white_ends(*first).front() == '@' && without_white_ends(*last).back() == '@';
}

// The value is written with its "@" doubled.
void GedcomLines::write_line(int level, std::string_view tag, std::string_view value) {
  level_and_tag(level, tag);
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
  line_written();
}

void GedcomLines::level_and_tag(int level, std::string_view tag) {
  // Levels run from 0 to 3 here; any other is written digit by digit.
  if (level >= 0 && level <= 9) {
    bytes_ += static_cast<char>('0' + level);
  } else {
    bytes_ += std::to_string(level);
  }
  bytes_ += ' ';
  bytes_ += tag;
}

void GedcomLines::line(int level, std::string_view tag) { write_line(level, tag, ""); }

void GedcomLines::record(std::string_view id, std::string_view tag) {
  bytes_ += "0 @";
  bytes_ += id;
  bytes_ += "@ ";
  bytes_ += tag;
  bytes_ += gedcom_line_end;
  line_written();
}

void GedcomLines::pointer(int level, std::string_view tag, std::string_view id) {
  level_and_tag(level, tag);
  bytes_ += " @";
  bytes_ += id;
  bytes_ += '@';
  bytes_ += gedcom_line_end;
  line_written();
}

void GedcomLines::flush() {
  if (!sink_ || bytes_.empty()) return;
  sink_(bytes_);
  bytes_.clear();
}

namespace {

// The level of the CONT lines that carry on a text under `tag`.
int cont_level_of(int level, std::string_view tag) { return tag == "CONC" ? level : level + 1; }

}  // namespace

void GedcomLines::text(int level, std::string_view tag, std::string_view value) {
  if (!value.empty()) text_lines(level, tag, cont_level_of(level, tag), value, true);
}

void GedcomLines::text(int level, std::string_view tag,
                       const std::vector<std::string_view>& lines) {
  // A text of one empty line is empty, and writes nothing.
  if (lines.empty() || (lines.size() == 1 && lines.front().empty())) return;
  const int cont_level = cont_level_of(level, tag);
  text_lines(level, tag, cont_level, lines.front(), true);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    text_lines(cont_level, "CONT", cont_level, lines[i], true);
  }
}

void GedcomLines::one_line_text(int level, std::string_view tag, std::string_view value) {
  if (!value.empty()) text_lines(level, tag, cont_level_of(level, tag), value, false);
}

void GedcomLines::note_record(std::string_view id, std::string_view text) {
  record(id, "NOTE");
  text_lines(1, "CONC", 1, text, true);
}

void GedcomLines::text_lines(int level, std::string_view tag, int cont_level,
                             std::string_view value, bool line_ends) {
  std::string_view line_tag = tag;
  int line_level = level;
  for (std::size_t at = 0;;) {
    // The line up to the next line end, each control character in it as a
    // blank: a copy only where it holds one.
    cleaned_.clear();
    std::size_t kept = at;  // the bytes from here on are not in cleaned_ yet
    std::size_t end = value.size();
    std::size_t next = value.size();
    for (std::size_t i = at; i < value.size(); ++i) {
      i += printable_ascii_prefix_length(value.substr(i));
      if (i == value.size()) break;
      const std::size_t end_length = line_end_length(value.substr(i));
      if (end_length > 0 && line_ends) {
        end = i;
        next = i + end_length;
        break;
      }
      const std::size_t length = end_length > 0 ? end_length : control_length(value.substr(i));
      if (length == 0) continue;
      cleaned_.append(value, kept, i - kept);
      cleaned_ += ' ';
      i += length - 1;
      kept = i + 1;
    }
    std::string_view line = value.substr(at, end - at);
    if (kept != at) {
      cleaned_.append(value, kept, end - kept);
      line = cleaned_;
    }
    text_line(line_level, line_tag, line);
    if (next == end) break;
    at = next;
    line_tag = "CONT";
    line_level = cont_level;
  }
}

// One line of text and as many CONC lines as its length needs.
void GedcomLines::text_line(int level, std::string_view tag, std::string_view value) {
  std::string_view line_tag = tag;
  int line_level = level;
  const int conc_level = tag == "CONC" || tag == "CONT" ? level : level + 1;
  while (true) {
    // What the line holds besides the value: "LEVEL TAG ".
    const std::size_t level_digits =
        line_level >= 0 && line_level <= 9 ? 1 : std::to_string(line_level).size();
    const std::size_t room = gedcom_line_limit - (level_digits + 1 + line_tag.size() + 1);
    const std::size_t length =
        length_not_read_as_pointer(value.substr(0, fitting_length(value, room)));
    write_line(line_level, line_tag, value.substr(0, length));
    value.remove_prefix(length);
    if (value.empty()) return;
    line_tag = "CONC";
    line_level = conc_level;
  }
}

}  // namespace kinlist
