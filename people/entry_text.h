#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "people/page_reading.h"

// The parts of a page's texts that the build of the family
// (people/family_draft.h) reads: where an entry's name ends, how many words
// a text has, its clauses.

namespace kinlist::build {

// Where an entry's name ends: at its first comma, bracket or semicolon
// outside the text of a link.
std::size_t name_end(const PageEntry& entry);

// The words of a text, parted by blanks.
std::size_t count_words(std::string_view text);

// The clauses of a text, parted by commas and semicolons where the next one
// begins with a life event's word: "born 1842, died 1843" is two, "born at
// Ee, Dongeradeel" one; each trimmed.
std::vector<std::string_view> clauses_of(std::string_view text);

}  // namespace kinlist::build
