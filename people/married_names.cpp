#include "people/married_names.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "people/html_text.h"
#include "people/person_names.h"

namespace kinlist {
namespace {

// A surname after the word is at most this many words: "de La Fontaine".
constexpr std::size_t most_surname_words = 3;

bool is_word_of(std::string_view word, Meaning meaning) {
  static const std::vector<std::string_view> born = words_of(Meaning::birth_surname_follows);
  static const std::vector<std::string_view> wife = words_of(Meaning::married_surname_follows);
  static const std::vector<std::string_view> place = words_of(Meaning::at_place);
  const std::vector<std::string_view>& words = meaning == Meaning::birth_surname_follows ? born
                                               : meaning == Meaning::married_surname_follows
                                                   ? wife
                                                   : place;
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view known) { return equal_ignoring_case(word, known); });
}

// Whether the words from `from` on are a surname.
bool is_surname(const std::vector<std::string_view>& words, std::size_t from) {
  if (from >= words.size() || words.size() - from > most_surname_words) return false;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (std::any_of(words[i].begin(), words[i].end(), is_ascii_digit)) return false;
  }
  return !is_word_of(words[from], Meaning::at_place) && !names_no_one(words.back());
}

// The given names of a name and the rest of it: as split_name() parts it,
// else its last word as the surname, which the word after it says it has.
std::pair<std::string, std::string> given_and_rest(const std::vector<std::string_view>& words) {
  const PersonName split = split_name(joined_words(words, 0, words.size()));
  if (!split.surname.empty()) return {split.given, split.surname};
  if (words.size() == 1) return {std::string(words[0]), ""};
  return {joined_words(words, 0, words.size() - 1), std::string(words.back())};
}

// The name of these given names and surname, with the prefix that
// split_name() reads in it where it reads the same surname.
PersonName with_surname(const std::string& given, const std::string& surname) {
  PersonName name = split_name(given.empty() ? surname : given + " " + surname);
  if (name.surname != surname) {
    name.given = given;
    name.surname = surname;
    name.surname_prefix.clear();
  }
  return name;
}

}  // namespace

NamesOfText names_of_text(std::string_view text) {
  NamesOfText names;
  const std::string shown = collapse_blanks(text);
  const std::vector<std::string_view> words = words_parted_by_spaces(shown);
  for (std::size_t i = 1; i + 1 < words.size(); ++i) {
    const bool born = is_word_of(words[i], Meaning::birth_surname_follows);
    if (!born && !is_word_of(words[i], Meaning::married_surname_follows)) continue;
    if (!is_surname(words, i + 1)) continue;
    // The name written whole, before the word and the comma after it.
    std::vector<std::string_view> before(words.begin(), words.begin() + static_cast<long>(i));
    before.back() = trimmed_of_blanks_and(before.back(), ",");
    if (before.back().empty()) before.pop_back();
    if (before.empty()) continue;
    const std::string surname = joined_words(words, i + 1, words.size());
    const auto [given, rest] = given_and_rest(before);
    names.word = std::string(words[i]);
    if (born) {
      names.name = with_surname(given, surname);
      if (!rest.empty()) names.married = with_surname(given, rest);
    } else {
      names.name = rest.empty() ? split_name(given) : with_surname(given, rest);
      names.married = with_surname(given, surname);
    }
    return names;
  }
  names.name = split_name(shown);
  return names;
}

std::size_t birth_surname_clause_end(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != ',') return std::string_view::npos;
  const std::string_view clause = trimmed(text.substr(at + 1));
  const std::size_t word_end = std::min(clause.find(' '), clause.size());
  if (!is_word_of(clause.substr(0, word_end), Meaning::birth_surname_follows))
    return std::string_view::npos;
  const std::size_t end = std::min(text.find_first_of(",(;", at + 1), text.size());
  const std::string shown = collapse_blanks(text.substr(at + 1, end - at - 1));
  if (!is_surname(words_parted_by_spaces(shown), 1)) return std::string_view::npos;
  std::size_t stop = end;
  while (stop > at + 1 && is_blank(text[stop - 1])) --stop;
  return stop;
}

}  // namespace kinlist
