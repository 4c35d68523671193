#pragma once

#include <string>
#include <string_view>

// The two forms in which a name may store a letter with an accent: as one
// character ("é", U+00E9), as keyboards and most programs write it, or as
// the letter followed by the accent as a character of its own ("e" and
// U+0301), as some Mac programs save file names. A browser and a run take
// the two for different names. What is covered, without a Unicode library:
// the Latin letters of U+00C0 to U+024F and U+1E00 to U+1EFF whose
// canonical decomposition is a letter and one combining mark, the accents
// of family names among them: grave, acute, circumflex, tilde, macron,
// breve, dot above, diaeresis, hook, ring, double acute, caron, double
// grave, inverted breve, horn, cedilla, ogonek, and those below (dot, comma,
// diaeresis, ring, circumflex, breve, tilde, macron). Letters with a stroke
// (ø, ł, đ) have no second form.

namespace kinlist {

// The code points with every covered letter taken apart into its letter
// and its accents, and the accents behind each letter in Unicode's
// canonical order.
std::u32string decomposed(std::u32string_view text);

// True when `a` and `b` are valid UTF-8, differ, and are the same letters
// once taken apart: the same name in the other form.
bool same_name_in_another_form(std::string_view a, std::string_view b);

// Where the two differ, each letter spelt out by its code points, the
// letters of `a` first: "U+00E9 and U+00FC, against e U+0301 and u U+0308".
// ASCII stands as itself, everything else as "U+" and its hexadecimal
// number.
std::string spelled_form_difference(std::string_view a, std::string_view b);

}  // namespace kinlist
