#include "people/html_text.h"

#include "pages/character_references.h"
#include "people/markup_reader.h"

namespace kinlist {
namespace {

constexpr bool is_blank_byte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string collapse_blanks(std::string_view text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  bool blank_pending = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool no_break_space =
        text[at] == '\xC2' && at + 1 < text.size() && text[at + 1] == '\xA0';
    if (is_blank_byte(text[at]) || no_break_space) {
      blank_pending = !collapsed.empty();
      if (no_break_space) ++at;
      continue;
    }
    if (blank_pending) collapsed.push_back(' ');
    blank_pending = false;
    collapsed.push_back(text[at]);
  }
  return collapsed;
}

std::string shown_text(std::string_view text) {
  return collapse_blanks(decode_character_references(text));
}

std::string visible_text(std::string_view html) {
  MarkupReader reader;
  std::string text;
  reader.read_line(
      html, [&](std::string_view run) { text += run; },
      [&](const MarkupTag& tag) {
        if (breaks_line(tag.name)) text += ' ';
      });
  return shown_text(text);
}

}  // namespace kinlist
