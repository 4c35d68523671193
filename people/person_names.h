#pragma once

#include <string>
#include <string_view>

#include "people/family.h"

// How a name is split into given names and a surname, when a text names no
// one, and how names sort. The patronymics' endings and the placeholders
// are those of every language in pages/language_words.h.

namespace kinlist {

// The parts of a name as shown (blanks collapsed):
// - A surname prefix ("de", "van der", "ter", "von", in any letter case) is
//   the first run of prefix words after the first word that still has a
//   word after it; the surname is the prefix and every word after it
//   ("Jan Pieters de Vries": "Jan Pieters", surname "de Vries", prefix "de").
// - Without a prefix, a name of three or more words has its last word as the
//   surname ("Antje Ates Hoekstra").
// - A name of two words whose second word has the ending of a patronymic
//   ("-s", "-sz", "-szn", "-zn", "-zoon", "-x", "-dr", "-dochter", "-se",
//   "-sen" after at least three letters: "Douwe Wiebes", "Sytske Jans", not
//   "Bos") may have no family name at all; it stays whole, as given names.
//   Other two-word names are given name and surname ("Jantje Kamp").
// - A name of one word is a given name ("Aukje").
PersonName split_name(std::string_view name);

// Whether a text in the place of a name names no one: it is empty, has no
// letter, has no word that begins with a capital or a letter of a script
// without capitals ("not found yet; the mother is not known", "father",
// "mother"), or is a placeholder ("N.N.", "NN", "?", "Unknown", "Onbekend",
// "Father", "Mother", "Vader", "Moeder", "NAME", "Naam").
bool names_no_one(std::string_view name);

// The surname without its prefix: "Vries" of "de Vries"; a view into
// `name`.
std::string_view surname_without_prefix(const PersonName& name);

// A key that sorts people by surname without its prefix, then given names,
// then the prefix ("de Vries" under V), in ASCII letter case folded; bytes
// compare in their order.
std::string name_sort_key(const PersonName& name);

}  // namespace kinlist
