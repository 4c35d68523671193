#pragma once

#include <cstdint>
#include <string_view>

#include "pages/language_words.h"

// The words of relationships in each language of the charts: one table,
// one row a meaning, one column a language (kinship_words.cpp). The rows
// of a relation come in threes: the word that names no sex, then the
// man's, then the woman's. A word is written as it stands after "is" in
// "Jacob is the father of Anna", its article included ("the father", "de
// vader", "le père", "der Vater"). Where its form after "of" ("of the
// father", "des Vaters") does not follow from the article by the rule of
// the language (the row `articles`), it stands after a "|": German names
// its genitive always.
//
// A word may hold marks that charts/relationship_words fills in: the text
// between "[" and "]" is repeated for each generation beyond the first
// that the row stands for ("great-[great-]grandparent"), "{n}" is a
// number of generations or a degree and "{nth}" the same as an English
// ordinal ("4th"); a pattern that joins words names them in braces: "{b}
// is {term} of {a}.".

namespace kinlist {

// The meanings, each named as b is to a in English.
// clang-format off
enum class KinWord : std::uint8_t {
  // An ancestor, from a parent up (1 to 4 generations, then 5 and more).
  parent, father, mother,
  grandparent, grandfather, grandmother,
  great_grandparent, great_grandfather, great_grandmother,
  great2_grandparent, great2_grandfather, great2_grandmother,
  ancestor_further, ancestor_further_man, ancestor_further_woman,
  // A descendant, from a child down.
  child, son, daughter,
  grandchild, grandson, granddaughter,
  great_grandchild, great_grandson, great_granddaughter,
  great2_grandchild, great2_grandson, great2_granddaughter,
  descendant_further, descendant_further_man, descendant_further_woman,
  sibling, brother, sister,
  half_sibling, half_brother, half_sister,
  // A sibling of an ancestor, by the ancestor's generation (1 to 3, then
  // more).
  parents_sibling, uncle, aunt,
  grandparents_sibling, great_uncle, great_aunt,
  great_grandparents_sibling, great2_uncle, great2_aunt,
  ancestors_sibling_further, ancestors_sibling_further_man, ancestors_sibling_further_woman,
  // A descendant of a sibling, by their generation below the sibling.
  siblings_child, nephew, niece,
  siblings_grandchild, great_nephew, great_niece,
  siblings_great_grandchild, great2_nephew, great2_niece,
  siblings_descendant_further, siblings_descendant_further_man,
  siblings_descendant_further_woman,
  // A cousin of the same generation, by the degree (1 to 3, then more).
  cousin, cousin_man, cousin_woman,
  second_cousin, second_cousin_man, second_cousin_woman,
  third_cousin, third_cousin_man, third_cousin_woman,
  cousin_further, cousin_further_man, cousin_further_woman,
  // Whose cousin a cousin of another generation is, with no sex: an
  // ancestor's ("parent's", "van een ouder") or a cousin's.
  of_a_parent, of_a_grandparent, of_a_great_grandparent, of_a_great2_grandparent,
  of_an_ancestor_further,
  of_a_cousin, of_a_second_cousin, of_a_third_cousin, of_a_cousin_further,
  // How many generations apart two cousins are.
  once_removed, twice_removed, removed_further,
  // A cousin of an older generation than a: {cousin} (b's word as a
  // cousin), {cousin_of}, {of_ancestor}, {removed}; first cousins, then
  // further ones.
  first_cousin_up, cousin_up,
  // A cousin of a younger generation: {cousin}, {child} (b's word as a
  // descendant), {child_of}, {child_bare} (the same without its article),
  // {of_cousin}, {removed}.
  first_cousin_down, cousin_down,
  // By marriage.
  spouse, husband, wife,
  partner, partner_man, partner_woman,  // a couple that no page says married
  parent_in_law, father_in_law, mother_in_law,
  child_in_law, son_in_law, daughter_in_law,
  sibling_in_law, brother_in_law, sister_in_law,
  stepparent, stepfather, stepmother,
  stepchild, stepson, stepdaughter,
  // b is the spouse of a's relative: {spouse}, {spouse_of}, {relative_of}.
  relatives_spouse,
  // b is a relative of a's spouse: {relative}, {relative_of}, {spouse_of}.
  spouses_relative,
  // The sentences and labels: {a} and {b} are the two people, {term} what
  // b is to a, {x} a person, {n} a number of further ways (more than one).
  is, is_also, more_way, more_ways, not_related, root_note, heading, common_ancestor, common_ancestors,
  line_down_to, married, partners, and_,
  // The grammar: the articles that begin words, each with its form after
  // "of" ("the =of the "), ";" between them; the word between two words
  // of which either is meant ("oom of tante").
  articles, either_or,
};
// clang-format on

inline constexpr std::size_t kin_word_count = static_cast<std::size_t>(KinWord::either_or) + 1;

// The word of `meaning` in `language`, as the table has it.
std::string_view kinship_word(KinWord meaning, Language language);

}  // namespace kinlist
