#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"

// The words of some meanings of the table of languages, in every language,
// prepared once to be found at a place of a text: the readers of dates and
// events ask at every place they try, so the search looks only at the
// words that begin with the byte that stands there.

namespace kinlist {

// A word of the index: the word as the table writes it, and what it is.
struct IndexedWord {
  std::string_view text;
  Meaning meaning;
  Language language;
};

class WordIndex {
 public:
  // The words of `meanings` in every language.
  explicit WordIndex(std::initializer_list<Meaning> meanings);

  // The longest of the words that `text` holds at `at`, but for the letter
  // case of their ASCII letters, that `fits(word, end)` takes (`end` where
  // the word ends in `text`); nullptr where none does. The reader says in
  // `fits` what must follow a word of its own.
  template <typename Fits>
  const IndexedWord* longest_at(std::string_view text, std::size_t at, Fits&& fits) const {
    if (at >= text.size()) return nullptr;
    const std::size_t first = static_cast<unsigned char>(ascii_lower(text[at]));
    const std::string_view rest = text.substr(at);
    for (std::size_t word = starts_[first]; word < starts_[first + 1]; ++word) {
      const IndexedWord& candidate = words_[word];
      if (starts_with_ignoring_case(rest, candidate.text) &&
          fits(candidate, at + candidate.text.size())) {
        return &candidate;
      }
    }
    return nullptr;
  }

 private:
  // By their first byte (an ASCII letter as a small one), the longest
  // first; starts_[b] is where the words that begin with b start.
  std::vector<IndexedWord> words_;
  std::array<std::uint32_t, 257> starts_{};
};

}  // namespace kinlist
