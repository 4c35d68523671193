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

// Reads the form of each entry of a page's entries, in their order
// (PageEntry::name_begin, label, introduces, introduced_by): a number
// before the name ("2. Ann Jones", "1) Barbara") and then the label of a
// parent (a word for father or mother and a colon: "Vater: ", "mère : ")
// are no part of the name. In the children section a line that ends with
// a colon ("aus der 1. Ehe:", "from the first marriage:", "du premier lit
// :") introduces the entries after it, up to the next such line or the
// section's end, and names no one itself.
void read_entry_forms(std::vector<PageEntry>& entries);

// Where an entry's name ends: at its first comma, bracket or semicolon
// outside the text of a link, from where the name begins; a comma before a
// birth surname (", née Clarke", ", geb. Kline") is no end, and the name
// goes on to the end of that surname. The links stand in the order of the
// text.
std::size_t name_end(const PageEntry& entry);

// The entry's name, from its beginning to name_end(), without the blanks
// around it.
std::string_view name_of_entry(const PageEntry& entry, std::size_t end);

// The words of a text, parted by blanks.
std::size_t count_words(std::string_view text);

// The clauses of a text, parted by commas and semicolons where the next one
// begins with a life event's word: "born 1842, died 1843" is two, "born at
// Ee, Dongeradeel" one; each trimmed.
std::vector<std::string_view> clauses_of(std::string_view text);

// The names of a person from a text that names them: their name and a
// married name beside it (names_of_text() of people/married_names.h), the
// reading of a married name said in `doubts`.
void take_names(Person& person, std::string_view text, const PagePlace& at,
                std::vector<FamilyDoubt>& doubts);

// A name or title as the model holds it: whole up to max_name_bytes, else
// cut there, between two UTF-8 characters, and the cut said in `left_out`
// as one of `kind` at `at`.
std::string held_name(std::string_view text, LeftOut::Kind kind, const PagePlace& at,
                      std::vector<LeftOut>& left_out);

}  // namespace kinlist::build
