#pragma once

#include <string_view>

// The small questions about a byte string that the rules of every layer
// ask: whether a text holds another, and a text without the blanks at its
// ends. Bytes are compared as they are: no letter case is folded here (for
// that, see ascii_letters.h).

namespace kinlist {

// Whether `part` stands anywhere in `text`; an empty part always does.
constexpr bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The bytes that a trim takes away at the ends of a text: a space or a tab.
constexpr bool is_blank(char byte) { return byte == ' ' || byte == '\t'; }

// The text without the blanks (spaces and tabs) at its ends.
constexpr std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text without the blanks at its ends, nor the bytes of `marks` among
// them: the punctuation that stands around a piece of an entry
// (trimmed_of_blanks_and(" , 1898. ", ",.") is "1898").
constexpr std::string_view trimmed_of_blanks_and(std::string_view text, std::string_view marks) {
  auto trims = [marks](char byte) { return is_blank(byte) || holds(marks, {&byte, 1}); };
  while (!text.empty() && trims(text.front())) text.remove_prefix(1);
  while (!text.empty() && trims(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace kinlist
