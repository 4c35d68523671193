#pragma once

#include <cstddef>
#include <string_view>

#include "people/page_reading.h"

// The lines of a children section that introduce the children of one of
// the page's marriages rather than naming a child: "from the first
// marriage:", "uit het tweede huwelijk:", "du premier lit :", "aus der 1.
// Ehe:". The words are those of every language of pages/language_words.h.

namespace kinlist {

// The number of the marriage (1 for the first) that a line introduces: a
// line that links nothing, ends with a colon and holds an ordinal right
// before the word for a marriage ("first marriage", "1. Ehe"); 0 for any
// other line.
std::size_t marriage_introduced_by(std::string_view line);

// The same of an entry: 0 for one of another section, or that links a
// page.
std::size_t marriage_introduced_by(const PageEntry& entry);

}  // namespace kinlist
