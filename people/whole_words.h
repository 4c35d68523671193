#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages/word_index.h"

// The words of the table of languages (pages/language_words.h) where they
// stand in a text as whole words: "son of" in "Pieter, son of Jan", not
// "son" in "Johnson", "fille" in "filleul" nor "Père" in "Père-Lachaise".

namespace kinlist {

// A word of the index found in a text, from `begin` to `end`.
struct WordFound {
  const IndexedWord* word = nullptr;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The text as whole_words() reads it: its letters in lower case (ASCII and
// the Latin-1 capitals of UTF-8), so that "PÈRE" is "père".
std::string words_folded(std::string_view utf8);

// The words of `index` that `folded` (of words_folded()) holds as whole
// words, each the longest that stands at its place, in the order of the
// text. A word stands whole where neither a letter, a digit nor a hyphen
// touches its first or last letter (an apostrophe before it does not:
// "l'épouse"); an end that is no letter may touch anything ("fille d'"
// before a name, "geb." or "*" before a date).
std::vector<WordFound> whole_words(std::string_view folded, const WordIndex& index);

}  // namespace kinlist
