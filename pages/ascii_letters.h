#pragma once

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

}  // namespace kinlist
