#include "index/name_escapes.h"

#include "pages/text_encoding.h"

namespace kinlist {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the colon stands that ends a scheme at the start of the name (a
// letter, then letters, digits, "+", "-" or "."), or npos. A browser takes
// such a start for the scheme of an address, never for part of a relative
// one.
std::size_t scheme_colon(std::string_view name) {
  if (name.empty() || !is_letter(name[0])) return std::string_view::npos;
  for (std::size_t at = 1; at < name.size(); ++at) {
    const char c = name[at];
    if (c == ':') return at;
    if (!is_letter(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') break;
  }
  return std::string_view::npos;
}

// Bytes that a browser reads otherwise than as part of a file name: it
// drops tabs and line ends from a target, ends the path at "#" or "?",
// reads "%" as an escape, "\" as "/", "&" as a character reference, and
// takes the bytes above 127 in the page's character set, which kinlist's
// pages leave to the browser.
bool needs_escape_in_target(unsigned char c) {
  if (c < 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"':
    case '#':
    case '%':
    case '&':
    case '<':
    case '>':
    case '?':
    case '\\':
      return true;
    default:
      return false;
  }
}

void append_reference(std::string& text, char32_t code_point) {
  text += "&#x";
  std::string digits;
  do {
    digits.insert(digits.begin(), hex_digits[code_point & 0xF]);
    code_point >>= 4;
  } while (code_point != 0);
  text += digits;
  text += ';';
}

}  // namespace

std::string name_as_link_target(std::string_view name) {
  const std::size_t colon = scheme_colon(name);
  std::string target;
  target.reserve(name.size());
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto c = static_cast<unsigned char>(name[at]);
    const bool blank_at_an_end = c == ' ' && (at == 0 || at + 1 == name.size());
    if (needs_escape_in_target(c) || blank_at_an_end || at == colon) {
      target += '%';
      target += hex_digits[c >> 4];
      target += hex_digits[c & 0xF];
    } else {
      target += static_cast<char>(c);
    }
  }
  return target;
}

std::string name_as_html_text(std::string_view name) {
  constexpr char32_t control_pictures = 0x2400;  // U+2400 shows NUL, U+2409 a tab
  constexpr char32_t delete_picture = 0x2421;
  constexpr char32_t replacement_character = 0xFFFD;
  std::string text;
  text.reserve(name.size());
  for (const char32_t c : utf8_code_points(as_utf8(name))) {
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
          append_reference(text, control_pictures + c);
        } else if (c == 0x7F) {
          append_reference(text, delete_picture);
        } else if (c < 0x80) {
          text += static_cast<char>(c);
        } else if (c < 0xA0) {
          append_reference(text, replacement_character);
        } else {
          append_reference(text, c);
        }
    }
  }
  return text;
}

}  // namespace kinlist
