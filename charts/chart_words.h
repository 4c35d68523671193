#pragma once

#include <string_view>

#include "pages/language_words.h"

// The words that the charts write, from the table of languages, in the
// language of the charts. They hold no markup, so they go into a page as
// they are.

namespace kinlist {

inline constexpr Language chart_language = Language::english;

inline std::string_view chart_word(Meaning meaning) {
  return written_word(meaning, chart_language);
}

}  // namespace kinlist
