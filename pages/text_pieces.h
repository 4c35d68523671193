#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The small questions about a byte string that the rules of every layer
// ask: whether a text holds another, and a text without the blanks at its
// ends, its words. Bytes are compared as they are: no letter case is folded here (for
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

// The words of a text parted by spaces, as views into it; no word is empty.
inline std::vector<std::string_view> words_parted_by_spaces(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    if (end > 0) words.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

// The words from `from` up to `to`, with a space between each two.
inline std::string joined_words(const std::vector<std::string_view>& words, std::size_t from,
                                std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += ' ';
    text += words[i];
  }
  return text;
}

}  // namespace kinlist
