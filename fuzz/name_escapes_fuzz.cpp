// name_as_link_target and name_as_html_text over arbitrary names.
//
// Invariants of the target: a browser's reading of it (its percent escapes
// decoded) gives the name back; it holds only printable ASCII other than
// " # & < > ? and backslash, a per cent sign only as the start of an
// escape, no blank at either end, and it never begins with a scheme. Of the
// text: it is ASCII, holds no < > or double quote, every & begins a
// character reference, and those references read back as the name's
// characters (UTF-8 where valid, else windows-1252), every control shown by
// a character of its own.

#include <optional>
#include <string>

#include "fuzz_check.h"
#include "pages/name_escapes.h"
#include "pages/text_encoding.h"

namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool begins_with_scheme(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(target[0])) return false;
  for (const char c : target.substr(1, colon - 1)) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

void check_target(std::string_view name) {
  const std::string target = kinlist::name_as_link_target(name);
  FUZZ_CHECK(kinlist::percent_decoded(target) == name);
  for (std::size_t at = 0; at < target.size(); ++at) {
    const auto c = static_cast<unsigned char>(target[at]);
    FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    FUZZ_CHECK(std::string_view("\"#&<>?\\").find(static_cast<char>(c)) == std::string_view::npos);
    if (c == '%') {
      FUZZ_CHECK(at + 2 < target.size() && is_hex_digit(target[at + 1]) &&
                 is_hex_digit(target[at + 2]));
    }
  }
  FUZZ_CHECK(!target.starts_with(' ') && !target.ends_with(' '));
  FUZZ_CHECK(!begins_with_scheme(target));
}

// The code point of the reference that begins at `at` ("&#x...;" or one of
// the four named ones), advancing `at` past it.
std::optional<char32_t> read_reference(std::string_view text, std::size_t& at) {
  for (const auto& [name, code_point] : {std::pair<std::string_view, char32_t>{"&amp;", '&'},
                                         {"&lt;", '<'},
                                         {"&gt;", '>'},
                                         {"&quot;", '"'}}) {
    if (text.substr(at).starts_with(name)) {
      at += name.size();
      return code_point;
    }
  }
  if (!text.substr(at).starts_with("&#x")) return std::nullopt;
  char32_t code_point = 0;
  std::size_t end = at + 3;
  for (; end < text.size() && is_hex_digit(text[end]) && end < at + 9; ++end) {
    const char c = text[end];
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    code_point = code_point * 16 + static_cast<char32_t>(digit);
  }
  if (end == at + 3 || end >= text.size() || text[end] != ';') return std::nullopt;
  at = end + 1;
  return code_point;
}

void check_text(std::string_view name) {
  const std::string text = kinlist::name_as_html_text(name);
  std::u32string shown;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    FUZZ_CHECK(c < 0x80 && c != '<' && c != '>' && c != '"');
    if (c != '&') {
      shown.push_back(c);
      ++at;
      continue;
    }
    const std::optional<char32_t> code_point = read_reference(text, at);
    FUZZ_CHECK(code_point.has_value());
    shown.push_back(*code_point);
  }
  const std::u32string characters = kinlist::utf8_code_points(kinlist::as_utf8(name));
  FUZZ_CHECK(shown.size() == characters.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char32_t c = characters[i];
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (control) {
      FUZZ_CHECK(shown[i] >= 0x2400);
    } else {
      FUZZ_CHECK(shown[i] == c);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name = kinlist::fuzz::as_text(data, size);
  check_target(name);
  check_text(name);
  return 0;
}
