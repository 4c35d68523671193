#include "pages/name_escapes.h"

#include <algorithm>
#include <array>

#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"

namespace kinlist {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// Bytes that a browser reads otherwise than as part of a file name: it
// drops tabs and line ends from a target, ends the path at "#" or "?",
// reads "%" as an escape, "\" as "/", "&" as a character reference, and
// takes the bytes above 127 in the page's character set, which kinlist's
// pages leave to the browser. A table, since every byte of every name is
// looked up.
constexpr std::array<bool, 256> escaped_in_target = [] {
  std::array<bool, 256> escaped{};
  for (std::size_t c = 0; c < escaped.size(); ++c) escaped[c] = c < 0x20 || c >= 0x7F;
  for (const char c : std::string_view("\"#%&<>?\\")) escaped[static_cast<unsigned char>(c)] = true;
  return escaped;
}();

// Bytes that do not stand for themselves in the text of an element.
constexpr std::array<bool, 256> escaped_in_text = [] {
  std::array<bool, 256> escaped{};
  for (std::size_t c = 0; c < escaped.size(); ++c) escaped[c] = c < 0x20 || c >= 0x7F;
  for (const char c : std::string_view("&<>\"")) escaped[static_cast<unsigned char>(c)] = true;
  return escaped;
}();

// A character of a name as the text of an element shows it.
void append_shown_character(std::string& text, char32_t c) {
  constexpr char32_t control_pictures = 0x2400;  // U+2400 shows NUL, U+2409 a tab
  constexpr char32_t delete_picture = 0x2421;
  constexpr char32_t replacement_character = 0xFFFD;
  switch (c) {
    case '&':
      text += "&amp;";
      break;
    case '<':
      text += "&lt;";
      break;
    case '>':
      text += "&gt;";
      break;
    case '"':
      text += "&quot;";
      break;
    default:
      if (c < 0x20) {
        append_character_reference(text, control_pictures + c);
      } else if (c == 0x7F) {
        append_character_reference(text, delete_picture);
      } else if (c < 0x80) {
        text += static_cast<char>(c);
      } else if (c < 0xA0) {
        append_character_reference(text, replacement_character);
      } else {
        append_character_reference(text, c);
      }
  }
}

}  // namespace

void append_name_as_link_target(std::string& target, std::string_view name) {
  const std::size_t colon = scheme_colon(name);
  // The bytes between escapes go in as runs.
  std::size_t run = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto c = static_cast<unsigned char>(name[at]);
    const bool blank_at_an_end = c == ' ' && (at == 0 || at + 1 == name.size());
    if (!escaped_in_target[c] && !blank_at_an_end && at != colon) continue;
    target.append(name, run, at - run);
    target += '%';
    target += hex_digits[c >> 4];
    target += hex_digits[c & 0xF];
    run = at + 1;
  }
  target.append(name, run);
}

std::string name_as_link_target(std::string_view name) {
  std::string target;
  target.reserve(name.size() + 8);
  append_name_as_link_target(target, name);
  return target;
}

void append_name_as_html_text(std::string& text, std::string_view name) {
  // Most names are plain ASCII, and stay as they are.
  if (std::none_of(name.begin(), name.end(),
                   [](char c) { return escaped_in_text[static_cast<unsigned char>(c)]; })) {
    text += name;
    return;
  }
  for (const char32_t c : utf8_code_points(as_utf8(name))) append_shown_character(text, c);
}

std::string name_as_html_text(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 16);
  append_name_as_html_text(text, name);
  return text;
}

void append_character_reference(std::string& text, char32_t code_point) {
  char digits[8];  // a code point has at most 6 hexadecimal digits
  std::size_t first = sizeof digits;
  do {
    digits[--first] = hex_digits[code_point & 0xF];
    code_point >>= 4;
  } while (code_point != 0);
  text += "&#x";
  text.append(digits + first, sizeof digits - first);
  text += ';';
}

}  // namespace kinlist
