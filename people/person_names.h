#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/family.h"

// How a name is split into given names and a surname, when a text names no
// one, and how names sort. The placeholders are those of every language in
// pages/language_words.h, the patronymics those of people/patronymics.h.

namespace kinlist {

// What the family says of a name that its own words do not.
struct NameKin {
  // The names of the person's parents as the pages give them, as many as
  // are known.
  std::vector<std::string_view> parents;
  // Whether other names of the family are patronymics
  // (`patronymic_parent`), so that a name of two words may be one whose
  // parents are not known.
  bool family_has_patronymics = true;
  // The given names of each parent as the parent's name read on its own
  // gives them, where the caller knows them (one for each of `parents`);
  // else they are read from the parents' names.
  std::vector<std::string_view> parents_given = {};
};

// How the last word of a name was read where a careful reader could doubt
// it: a patronymic or a surname of a word that ends like a patronymic.
enum class LastWord {
  plain,                    // nothing to doubt (a parent's own surname, a prefix, one word, ...)
  patronymic_of_parent,     // holds a parent's given name: no surname
  patronymic_by_family,     // two words, not both parents known, in a family of patronymics
  surname_like_patronymic,  // holds no known parent's given name, and is kept as the surname
};

struct NameSplit {
  PersonName name;
  LastWord last_word = LastWord::plain;
  std::size_t parent = 0;  // for patronymic_of_parent: which of NameKin::parents
};

// The parts of a name as shown (blanks collapsed):
// - A last word that stands for a surname not known ("N.N.", "NN",
//   "Unknown") is no surname, nor a given name: "Anna Elisabetha N.N." is
//   given "Anna Elisabetha" without a surname.
// - A surname written in capitals ("DUBOIS", "LEFÈVRE", two capitals or
//   more and no small letter nor full stop), with the prefix words right
//   before it, is the surname wherever it stands, where some other word is
//   not: "DUBOIS Hélène" is given "Hélène", surname "DUBOIS".
// - A surname prefix ("de", "van der", "ter", "von", "d'" joined to its
//   word) after the first word, with a word after it, begins the surname:
//   "Jan Pieters de Vries" is "Jan Pieters", surname "de Vries", prefix
//   "de"; "Louis d'Artois" has the prefix "d'". The prefix is the words
//   written in small letters up to the first capital: "de" of "de La
//   Fontaine". A prefix written with a capital is part of the surname
//   ("Pieter Van der Elst": surname "Van der Elst", no prefix).
// - Else the last word of two words or more is the surname ("Antje Ates
//   Hoekstra", "Jantje Kamp"), unless it is a patronymic: the given name of
//   a parent with the ending of a patronymic, where no parent bears the
//   word ("Douwe Wiebes", son of Wiebe), or, of a name of two words whose
//   parents are not both known, a word that ends like one in a family of
//   patronymics ("Sytske Jans"). A patronymic is no family name: the name
//   stays whole, as given names.
// - A name of one word is a given name ("Aukje").
NameSplit read_name(std::string_view name, const NameKin& kin);

// The parts of read_name.
PersonName split_name(std::string_view name, const NameKin& kin = {});

// The parent of `parents` (by its place there) whose given name a word of
// the name after its first is a patronymic of, where no parent bears that
// word: "Wiebe Douwes de Vries" of "Douwe Wiebes"; none for "Peter Johnson"
// of "John Johnson".
// `parents_given` is as NameKin::parents_given.
std::optional<std::size_t> patronymic_parent(
    std::string_view name, const std::vector<std::string_view>& parents,
    const std::vector<std::string_view>& parents_given = {});

// Whether a text in the place of a name names no one: it is empty, has no
// letter, has no word that begins with a capital or a letter of a script
// without capitals ("not found yet; the mother is not known", "father",
// "mother"), or is a placeholder ("N.N.", "NN", "?", "Unknown", "Onbekend",
// "Father", "Mother", "Vader", "Moeder", "NAME", "Naam").
bool names_no_one(std::string_view name);

// The surname without its prefix: "Vries" of "de Vries", "Artois" of
// "d'Artois"; a view into `name`.
std::string_view surname_without_prefix(const PersonName& name);

// A key that sorts people by surname without its prefix, then given names,
// then the prefix ("de Vries" under V, "Van der Elst" under V), in ASCII
// letter case folded; bytes compare in their order.
std::string name_sort_key(const PersonName& name);

}  // namespace kinlist
