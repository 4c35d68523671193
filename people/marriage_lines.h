#pragma once

#include <cstddef>
#include <string_view>

// Which of a page's marriages a line of its children section introduces
// the children of (a line that introduces the entries after it,
// PageEntry::introduces): "from the first marriage:", "uit het tweede
// huwelijk:", "du premier lit :", "aus der 1. Ehe:". The words are those of
// every language of pages/language_words.h.

namespace kinlist {

// The number of the marriage (1 for the first) that a line introduces: a
// line that ends with a colon and holds an ordinal right before the word
// for a marriage ("first marriage", "1. Ehe"); 0 for any other line.
std::size_t marriage_introduced_by(std::string_view line);

}  // namespace kinlist
