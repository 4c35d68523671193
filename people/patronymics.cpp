#include "people/patronymics.h"

#include <array>
#include <string>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"

namespace kinlist {
namespace {

// The Scandinavian endings. The Dutch and Frisian ones are words of the
// table of pages/language_words; the Scandinavian tradition has no column
// there, and a family keeps its names' tradition whatever language its
// pages are written in.
constexpr std::array<std::string_view, 4> scandinavian_endings = {"sen", "son", "datter", "dotter"};

const std::vector<std::string_view>& endings() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> words = words_of(Meaning::patronymic_ending);
    words.insert(words.end(), scandinavian_endings.begin(), scandinavian_endings.end());
    return words;
  }();
  return all;
}

// A name's stem as names change it in a patronymic, so that the forms of
// one name compare equal: small letters, "z" as "s", "ck" as "k", a doubled
// vowel as one ("Klaas" and "Klaz" are "klas").
std::string stem_form(std::string_view name) {
  std::string form;
  for (std::size_t at = 0; at < name.size(); ++at) {
    char c = ascii_lower(name[at]);
    if (c == 'z') c = 's';
    if (c == 'c' && at + 1 < name.size() && ascii_lower(name[at + 1]) == 'k') continue;
    const bool vowel = c == 'a' || c == 'e' || c == 'o' || c == 'u';
    if (vowel && !form.empty() && form.back() == c) continue;
    form.push_back(c);
  }
  return form;
}

// Whether the stem of a patronymic, the word without its ending, is of the
// given name: the name itself ("Jan" of "Jans"), with an "e" or "en" as a
// name gets before its ending ("Klaze" of "Klazes", "Harmen" of
// "Harmens"), or without its last "e" or "s" ("Ol" of "Olsen", "Klaa" of
// "Klaasz").
bool stem_of(std::string_view stem, const std::string& given) {
  const std::string form = stem_form(stem);
  if (form.size() < 2) return false;
  if (form == given || form == given + "e" || form == given + "en") return true;
  return given.size() > 2 && (given.back() == 'e' || given.back() == 's') &&
         form == std::string_view(given).substr(0, given.size() - 1);
}

}  // namespace

bool ends_like_patronymic(std::string_view word) {
  for (const std::string_view ending : endings()) {
    if (word.size() >= ending.size() + 3 && ends_with_ignoring_case(word, ending)) return true;
  }
  return false;
}

bool is_patronymic_of(std::string_view word, std::string_view given_name) {
  const std::string given = stem_form(given_name);
  if (given.size() < 2 || stem_form(word) == given) return false;
  for (const std::string_view ending : endings()) {
    if (word.size() <= ending.size() || !ends_with_ignoring_case(word, ending)) continue;
    const std::string_view stem = word.substr(0, word.size() - ending.size());
    if (stem_of(stem, given)) return true;
    // The genitive "s" before an ending: "Jans" of "Janssen", "Eriks" of
    // "Eriksdotter".
    if (stem.size() > 2 && ascii_lower(stem.back()) == 's' &&
        stem_of(stem.substr(0, stem.size() - 1), given))
      return true;
  }
  return false;
}

}  // namespace kinlist
