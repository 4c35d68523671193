#pragma once

#include <string>
#include <string_view>

// The case of the letters of a name, as the names' rules read it: of ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic, without a Unicode library.

namespace kinlist {

// The case of a letter: small, capital, or neither (no letter, or a
// letter of a script without capitals).
enum class LetterCase { lower, upper, none };

LetterCase case_of(char32_t c);

// Whether a code point is no letter at all: a sign, a mark, a blank.
bool is_sign(char32_t c);

// The case of a word's first letter; a letter of a script without capitals
// counts as a capital, as it can begin a name.
LetterCase first_letter_case(std::string_view word);

// Whether the text holds a letter.
bool has_letter(std::string_view text);

// A word in small letters as names compare it: ASCII and the capitals of
// case_of() made small.
std::string folded_word(std::string_view word);

}  // namespace kinlist
