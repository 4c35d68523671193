#include "pages/text_encoding.h"

#include <array>

#include "pages/ascii_letters.h"
#include "pages/byte_positions.h"
#include "pages/text_pieces.h"

namespace kinlist {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Bytes 80 to 9F of windows-1252; the rest of the range 00 to FF is the
// code point of the same number.
constexpr std::array<char32_t, 32> windows_1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The length of the UTF-8 sequence that begins at `at` and its code point,
// or a length of 0 when no valid sequence begins there.
struct Sequence {
  std::size_t length = 0;
  char32_t code_point = 0;
};

Sequence sequence_at(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() - at < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0u) != 0x80u) return {};
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  if (code_point < lowest || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return {};
  }
  return {length, code_point};
}

// Where no valid sequence begins at `at`: how many bytes a browser's UTF-8
// decoder takes for the one U+FFFD it shows there. That is the lead byte
// and the continuation bytes after it that could still have begun a valid
// sequence (the second byte's range narrowed after E0, ED, F0 and F4); the
// byte that broke the sequence is read again as the start of the next.
std::size_t broken_sequence_length(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t needed = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) lower = 0xA0;
    if (lead == 0xED) upper = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;
  }
  std::size_t length = 1;
  while (needed > 0 && at + length < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[at + length]);
    if (next < lower || next > upper) break;
    lower = 0x80;
    upper = 0xBF;
    ++length;
    --needed;
  }
  return length;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    // Most of a text is ASCII, which is valid as it is.
    at += ascii_prefix_length(bytes.substr(at));
    if (at == bytes.size()) break;
    const Sequence sequence = sequence_at(bytes, at);
    if (sequence.length == 0) return false;
    at += sequence.length;
  }
  return true;
}

void append_utf8(std::string& text, char32_t code_point) {
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    code_point = replacement_character;
  }
  auto put = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

char32_t windows_1252_code_point(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return windows_1252_high[byte - 0x80u];
  return byte;
}

std::string windows_1252_to_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // The ASCII between the other bytes goes in as runs.
    const std::size_t run = ascii_prefix_length(bytes.substr(at));
    text.append(bytes.substr(at, run));
    at += run;
    if (at == bytes.size()) break;
    append_utf8(text, windows_1252_code_point(static_cast<unsigned char>(bytes[at])));
  }
  return text;
}

std::string as_utf8(std::string_view bytes) {
  return is_valid_utf8(bytes) ? std::string(bytes) : windows_1252_to_utf8(bytes);
}

std::string percent_decoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  // The bytes between escapes go in as runs; most texts hold none.
  std::size_t run = 0;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    const int high = at + 2 < text.size() ? ascii_hex_value(text[at + 1]) : -1;
    const int low = high >= 0 ? ascii_hex_value(text[at + 2]) : -1;
    if (low >= 0) {
      decoded.append(text, run, at - run);
      decoded.push_back(static_cast<char>(high * 16 + low));
      at += 3;
      run = at;
    } else {
      ++at;
    }
  }
  decoded.append(text, run);
  return decoded;
}

std::size_t scheme_colon(std::string_view target) {
  if (target.empty() || !is_ascii_letter(target[0])) return std::string_view::npos;
  for (std::size_t at = 1; at < target.size(); ++at) {
    const char c = target[at];
    if (c == ':') return at;
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '+' && c != '-' && c != '.') break;
  }
  return std::string_view::npos;
}

TextEncoding encoding_named(std::string_view charset_name) {
  const std::string lowered = ascii_lowered(trimmed(charset_name));
  static constexpr std::array<std::string_view, 2> utf8_names = {"utf-8", "utf8"};
  // The names that the encoding standard of browsers gives windows-1252.
  static constexpr std::array<std::string_view, 17> windows_1252_names = {
      "windows-1252", "cp1252", "x-cp1252",   "iso-8859-1",  "iso8859-1",      "iso_8859-1",
      "iso88591",     "latin1", "l1",         "us-ascii",    "ascii",          "ansi_x3.4-1968",
      "cp819",        "ibm819", "iso-ir-100", "csisolatin1", "iso_8859-1:1987"};
  for (const std::string_view name : utf8_names) {
    if (lowered == name) return TextEncoding::utf8;
  }
  for (const std::string_view name : windows_1252_names) {
    if (lowered == name) return TextEncoding::windows_1252;
  }
  return TextEncoding::unknown;
}

std::string decoded_as(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::windows_1252:
      return windows_1252_to_utf8(bytes);
    case TextEncoding::utf8: {
      if (is_valid_utf8(bytes)) return std::string(bytes);
      std::string text;
      text.reserve(bytes.size());
      for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, at);
        if (sequence.length == 0) {
          append_utf8(text, replacement_character);
          at += broken_sequence_length(bytes, at);
        } else {
          text.append(bytes.substr(at, sequence.length));
          at += sequence.length;
        }
      }
      return text;
    }
    case TextEncoding::unknown:
      break;
  }
  return as_utf8(bytes);
}

std::string_view decoded_view(std::string_view bytes, TextEncoding encoding, std::string& decoded) {
  const bool unchanged = encoding == TextEncoding::windows_1252
                             ? ascii_prefix_length(bytes) == bytes.size()
                             : is_valid_utf8(bytes);
  if (unchanged) return bytes;
  decoded = decoded_as(bytes, encoding);
  return decoded;
}

CodePointAt code_point_at(std::string_view utf8, std::size_t at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  if (lead < 0x80) return {lead, 1};
  const Sequence sequence = sequence_at(utf8, at);
  if (sequence.length == 0) return {replacement_character, 1};
  return {sequence.code_point, sequence.length};
}

std::u32string utf8_code_points(std::string_view utf8) {
  std::u32string code_points;
  code_points.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Sequence sequence = sequence_at(utf8, at);
    if (sequence.length == 0) {
      code_points.push_back(replacement_character);
      ++at;
    } else {
      code_points.push_back(sequence.code_point);
      at += sequence.length;
    }
  }
  return code_points;
}

}  // namespace kinlist
