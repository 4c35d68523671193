#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "people/family.h"

// The two names that families write of a married woman in one text, her
// married name and her birth name, parted by a word for "born" or "wife"
// of any language of pages/language_words.h.

namespace kinlist {

// The names that one text gives a person.
struct NamesOfText {
  PersonName name;  // the name to file them under: their birth name
  std::optional<PersonName> married;
  std::string word;  // the word that parts the two names, as written ("née"); empty for none
};

// "Mary Ann Jones, née Clarke", "Rebecca Miller, geb. Kline", "Eva Rosina
// Schäfer geb. Weber" (the married name, then the birth surname after a
// word for "born"): the birth name "Mary Ann Clarke" and the married name
// "Mary Ann Jones". "Claudine LEFÈVRE épouse GIRAUD" (the birth name, then
// the married surname after a word for "wife"): "Claudine LEFÈVRE" and
// "Claudine GIRAUD". The given names are those of the name that is written
// whole, and the surname after the word is the other name's. The words
// after the word must be a surname: none of them with a digit ("geb. 3.
// März 1792"), the first no word for "at" or "in" ("born at Ee"), the last
// a name, not a placeholder ("geb. N.N."). Any other text is split_name()
// of it, with no married name.
NamesOfText names_of_text(std::string_view text);

// Where a clause of a surname after a word for "born" ends that begins at
// `at` of an entry's text (", née Clarke", ", geb. Kline"): before the next
// comma, bracket or semicolon; std::string_view::npos where no such clause
// begins there.
std::size_t birth_surname_clause_end(std::string_view text, std::size_t at);

}  // namespace kinlist
