#pragma once

#include <string_view>

// Patronymics: a word that says whose child a person is, the given name of
// the father or mother with an ending ("Wiebes" of Wiebe, "Pietersz" of
// Pieter, "Nilsson" of Nils, "Olsdatter" of Ole). Endings of the Dutch and
// Frisian tradition (-s, -sz, -szn, -zn, -se, -sen, -x, -dr, -zoon,
// -dochter) and of the Scandinavian one (-sen, -son, -datter, -dotter).

namespace kinlist {

// Whether the word ends like a patronymic, after at least three other
// letters: "Jans", "Wiebes", "Janszoon", "Larsson", not "Bos". Many such
// words are surnames as well ("Jones", "Dubois", "Delcroix").
bool ends_like_patronymic(std::string_view word);

// Whether the word is a patronymic of the given name: the name, or its stem
// as names change it, with an ending, and a genitive "s" before the endings
// that are words of their own ("Jan": "Jans", "Jansen", "Janssen",
// "Jansz", "Jansdochter"; "Klaas": "Klazes", "Klaasz"; "Harm": "Harmens";
// "Ole": "Olsen"; "Erik": "Eriksdotter"). Letter case does not count.
bool is_patronymic_of(std::string_view word, std::string_view given_name);

}  // namespace kinlist
