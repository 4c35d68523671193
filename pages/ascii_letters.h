#pragma once

#include <string>
#include <string_view>

// The letters and digits of ASCII, the only ones that the rules tell apart
// or compare without regard to letter case: a byte above 127 is never a
// letter here, whatever it means in the page's encoding.

namespace kinlist {

constexpr bool is_ascii_letter(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

constexpr bool is_ascii_digit(char byte) { return byte >= '0' && byte <= '9'; }

// The value of a hexadecimal digit in either letter case, or -1.
constexpr int ascii_hex_value(char byte) {
  if (is_ascii_digit(byte)) return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

constexpr char ascii_lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

constexpr char ascii_upper(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : byte;
}

// The text with its ASCII capitals made small letters, every other byte as
// it is.
inline std::string ascii_lowered(std::string_view text) {
  std::string lowered(text);
  for (char& byte : lowered) byte = ascii_lower(byte);
  return lowered;
}

// Whether the two texts are the same but for the letter case of their ASCII
// letters.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (ascii_lower(a[at]) != ascii_lower(b[at])) return false;
  }
  return true;
}

// Whether `text` begins with `prefix`, or ends with `suffix`, but for the
// letter case of their ASCII letters.
constexpr bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}
constexpr bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace kinlist
