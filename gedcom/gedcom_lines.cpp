#include "gedcom/gedcom_lines.h"

#include <algorithm>
#include <string>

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

// The text with each line end as LF (or, where `line_ends` is false, as a
// blank) and each other control character as a blank.
std::string cleaned(std::string_view raw, bool line_ends) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t at = 0; at < raw.size();) {
    const std::size_t end = line_end_length(raw.substr(at));
    if (end > 0) {
      text.push_back(line_ends ? '\n' : ' ');
      at += end;
    } else if (starts_with_c1_control(raw.substr(at))) {
      text.push_back(' ');
      at += 2;
    } else {
      const char c = raw[at++];
      text.push_back(is_control(static_cast<unsigned char>(c)) ? ' ' : c);
    }
  }
  return text;
}

// Whether the text holds anything that cleaned() changes.
bool needs_cleaning(std::string_view raw) {
  return std::any_of(raw.begin(), raw.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return is_control(byte) || byte == 0xC2 || byte == 0xE2;
  });
}

// The length of the value's first part that fits in `room` bytes once its
// "@" are doubled, split as text() says; the whole length where it fits.
std::size_t fitting_length(std::string_view value, std::size_t room) {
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
  if (at == value.size()) return at;
  if (split == 0) split = any_split;
  if (split == 0) split = at;  // a single character wider than a line cannot be
  return split;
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

bool reads_as_pointer(std::string_view text) {
  for (std::size_t length = 0; (length = white_space_length(text)) > 0;) text.remove_prefix(length);
  while (!text.empty()) {
    std::size_t length = 0;
    for (std::size_t last = 1; last <= std::min<std::size_t>(3, text.size()); ++last) {
      if (white_space_length(text.substr(text.size() - last)) == last) length = last;
    }
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return !text.empty() && text.front() == '@' && text.back() == '@';
}

// The value is written with its "@" doubled.
void GedcomLines::write_line(int level, std::string_view tag, std::string_view value) {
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

void GedcomLines::line(int level, std::string_view tag) { write_line(level, tag, ""); }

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

void GedcomLines::text(int level, std::string_view tag, std::string_view value) {
  if (!value.empty()) text_lines(level, tag, value, true);
}

void GedcomLines::one_line_text(int level, std::string_view tag, std::string_view value) {
  if (!value.empty()) text_lines(level, tag, value, false);
}

void GedcomLines::note_record(std::string_view id, std::string_view text) {
  record(id, "NOTE");
  text_lines(1, "CONC", text, true);
}

// The text's first line under `tag`, each further line in a CONT line.
void GedcomLines::text_lines(int level, std::string_view tag, std::string_view raw_value,
                             bool line_ends) {
  std::string clean;
  std::string_view value = raw_value;
  if (needs_cleaning(raw_value)) {
    clean = cleaned(raw_value, line_ends);
    value = clean;
  }
  std::string_view line_tag = tag;
  int line_level = level;
  while (true) {
    const std::size_t end = value.find('\n');
    text_line(line_level, line_tag, value.substr(0, end));
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
    line_tag = "CONT";
    line_level = tag == "CONC" ? level : level + 1;
  }
}

// One line of text and as many CONC lines as its length needs.
void GedcomLines::text_line(int level, std::string_view tag, std::string_view value) {
  std::string_view line_tag = tag;
  int line_level = level;
  const int conc_level = tag == "CONC" || tag == "CONT" ? level : level + 1;
  while (true) {
    // What the line holds besides the value: "LEVEL TAG ".
    const std::size_t room =
        gedcom_line_limit - (std::to_string(line_level).size() + 1 + line_tag.size() + 1);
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
