#include "people/letter_case.h"

#include "pages/text_encoding.h"

namespace kinlist {

// The letters of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
LetterCase case_of(char32_t c) {
  if (c >= 'a' && c <= 'z') return LetterCase::lower;
  if (c >= 'A' && c <= 'Z') return LetterCase::upper;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return LetterCase::none;
  if (c <= 0xDE) return LetterCase::upper;
  if (c <= 0xFF) return LetterCase::lower;
  if (c <= 0x17F) {
    // Pairs of a capital and its small letter, the capital first, but for
    // the runs from U+0139 and U+0179 whose capitals are odd.
    if (c == 0x138 || c == 0x149 || c == 0x17F) return LetterCase::lower;
    if (c == 0x178) return LetterCase::upper;
    const bool odd_capitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == odd_capitals ? LetterCase::upper : LetterCase::lower;
  }
  if (c >= 0x391 && c <= 0x3A9) return LetterCase::upper;
  if (c >= 0x3AC && c <= 0x3CE) return LetterCase::lower;
  if (c >= 0x400 && c <= 0x42F) return LetterCase::upper;
  if (c >= 0x430 && c <= 0x45F) return LetterCase::lower;
  return LetterCase::none;
}

// Whether a code point is no letter at all: a sign, a mark, a blank.
bool is_sign(char32_t c) {
  return c < 0x80
             ? case_of(c) == LetterCase::none
             : c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || c == 0xFFFD;
}

// The case of a word's first letter; a letter of a script without capitals
// counts as a capital, as it can begin a name.
LetterCase first_letter_case(std::string_view word) {
  LetterCase first = LetterCase::none;
  for_each_code_point(word, [&](char32_t c) {
    if (is_sign(c)) return true;  // quotes, brackets and the like before the letter
    const LetterCase letter = case_of(c);
    first = letter == LetterCase::none ? LetterCase::upper : letter;
    return false;
  });
  return first;
}

bool has_letter(std::string_view text) {
  bool letter = false;
  for_each_code_point(text, [&](char32_t c) {
    letter = !is_sign(c);
    return !letter;
  });
  return letter;
}

// A word in small letters as names compare it: ASCII and the capitals of
// case_of() made small.
std::string folded_word(std::string_view word) {
  std::string folded;
  folded.reserve(word.size());
  for_each_code_point(word, [&](char32_t c) {
    if (case_of(c) == LetterCase::upper) {
      if (c < 0x100 || (c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) {
        c += 0x20;
      } else if (c >= 0x400 && c <= 0x40F) {
        c += 0x50;
      } else {
        c = c == 0x178 ? 0xFF : c + 1;
      }
    }
    append_utf8(folded, c);
    return true;
  });
  return folded;
}

}  // namespace kinlist
