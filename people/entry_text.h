#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "people/family.h"
#include "people/page_reading.h"

// The parts of a page's texts that the build of the family
// (people/family_draft.h) reads: where an entry's name ends, how many words
// a text has, its clauses, how much of a name the model holds.

namespace kinlist::build {

// Where an entry's name ends: at its first comma, bracket or semicolon
// outside the text of a link. The links stand in the order of the text.
std::size_t name_end(const PageEntry& entry);

// The words of a text, parted by blanks.
std::size_t count_words(std::string_view text);

// The clauses of a text, parted by commas and semicolons where the next one
// begins with a life event's word: "born 1842, died 1843" is two, "born at
// Ee, Dongeradeel" one; each trimmed.
std::vector<std::string_view> clauses_of(std::string_view text);

// A name or title as the model holds it: whole up to max_name_bytes, else
// cut there, between two UTF-8 characters, and the cut said in `left_out`
// as one of `kind` at `at`.
std::string held_name(std::string_view text, LeftOut::Kind kind, const PagePlace& at,
                      std::vector<LeftOut>& left_out);

}  // namespace kinlist::build
