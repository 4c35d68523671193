#include "people/person_names.h"

#include <array>
#include <string>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_encoding.h"
#include "people/html_text.h"

namespace kinlist {
namespace {

// Surname prefixes of Dutch, Flemish, German, French, Italian, Spanish and
// Portuguese names, as single words: "van der" is "van" and "der".
constexpr std::array<std::string_view, 30> prefix_words = {
    "van",   "de",  "der", "den", "het", "'t", "te",  "ten", "ter", "in",
    "op",    "uit", "aan", "bij", "von", "zu", "zum", "zur", "vom", "del",
    "della", "di",  "da",  "du",  "des", "la", "le",  "dos", "das", "d'"};

bool is_prefix_word(std::string_view word) {
  for (const std::string_view prefix : prefix_words) {
    if (equal_ignoring_case(word, prefix)) return true;
  }
  return false;
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(' ', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > at) words.push_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  return words;
}

std::string joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

// The ending after at least three other letters: "Jans", "Wiebes", not "Bos".
bool ends_with_folded(std::string_view word, std::string_view ending) {
  return word.size() >= ending.size() + 3 && ends_with_ignoring_case(word, ending);
}

// The endings of patronymics, such as the Dutch and Frisian Wiebes, Jans,
// Pietersz, Pieterszn, Janszn, Janszoon, Jansdr, Jansdochter, Sipkes, Jansen.
bool looks_like_patronymic(std::string_view word) {
  static const std::vector<std::string_view> endings = words_of(Meaning::patronymic_ending);
  for (const std::string_view ending : endings) {
    if (ends_with_folded(word, ending)) return true;
  }
  return false;
}

// The placeholders as names_no_one() compares them: in small letters,
// without the full stops and colons at their end ("n.n" of "N.N.").
std::string placeholder_form(std::string_view text) {
  std::string form = ascii_lowered(text);
  while (!form.empty() && (form.back() == ':' || form.back() == '.')) form.pop_back();
  return form;
}

bool is_placeholder(std::string_view name) {
  static const std::vector<std::string> placeholders = [] {
    std::vector<std::string> forms;
    for (const Meaning meaning :
         {Meaning::unknown_name, Meaning::father, Meaning::mother, Meaning::name_placeholder}) {
      for (const std::string_view word : words_of(meaning)) forms.push_back(placeholder_form(word));
    }
    return forms;
  }();
  const std::string form = placeholder_form(name);
  for (const std::string& placeholder : placeholders) {
    if (form == placeholder) return true;
  }
  return false;
}

// The first letter of a word: lower case, upper case, or neither (a digit,
// a sign, or a letter of a script without capitals).
enum class LetterCase { lower, upper, none };

LetterCase first_letter_case(std::string_view word) {
  for (const char32_t c : utf8_code_points(word)) {
    if (c >= 'a' && c <= 'z') return LetterCase::lower;
    if (c >= 'A' && c <= 'Z') return LetterCase::upper;
    if (c < 0x80) continue;  // quotes, brackets and the like before the letter
    if ((c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9) ||
        (c >= 0x430 && c <= 0x45F)) {
      return LetterCase::lower;
    }
    if (c >= 0x100 && c <= 0x17F) return c % 2 == 1 ? LetterCase::lower : LetterCase::upper;
    if (c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || c == 0xFFFD) continue;
    return LetterCase::upper;
  }
  return LetterCase::none;
}

bool has_letter(std::string_view text) {
  for (const char32_t c : utf8_code_points(text)) {
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFD && !(c >= 0x2000 && c <= 0x2BFF)) {
      return true;
    }
  }
  return false;
}

}  // namespace

PersonName split_name(std::string_view name) {
  PersonName parts;
  parts.whole = collapse_blanks(name);
  const std::vector<std::string_view> words = words_of(parts.whole);
  const std::size_t count = words.size();
  auto with_surname_from = [&](std::size_t from, std::size_t prefix_words_count) {
    parts.given = joined(words, 0, from);
    parts.surname = joined(words, from, count);
    parts.surname_prefix = joined(words, from, from + prefix_words_count);
  };
  // A prefix run after the first word, with a word after it.
  for (std::size_t i = 1; i + 1 < count; ++i) {
    if (!is_prefix_word(words[i])) continue;
    std::size_t run = 1;
    while (i + run + 1 < count && is_prefix_word(words[i + run])) ++run;
    with_surname_from(i, run);
    return parts;
  }
  if (count >= 3) {
    with_surname_from(count - 1, 0);
  } else if (count == 2 && !looks_like_patronymic(words[1])) {
    with_surname_from(1, 0);
  } else {
    parts.given = parts.whole;
  }
  return parts;
}

bool names_no_one(std::string_view name) {
  const std::string shown = collapse_blanks(name);
  if (shown.empty() || !has_letter(shown) || is_placeholder(shown)) return true;
  for (const std::string_view word : words_of(shown)) {
    if (first_letter_case(word) == LetterCase::upper) return false;
  }
  return true;
}

std::string_view surname_without_prefix(const PersonName& name) {
  std::string_view core = name.surname;
  if (!name.surname_prefix.empty() && core.size() > name.surname_prefix.size()) {
    core.remove_prefix(name.surname_prefix.size() + 1);
  }
  return core;
}

std::string name_sort_key(const PersonName& name) {
  const std::string_view core = surname_without_prefix(name);
  // A byte below every character parts the keys' fields, so that "Vries"
  // sorts before "Vriesema" whatever follows.
  std::string key = ascii_lowered(core);
  key += '\x01';
  key += ascii_lowered(name.given);
  key += '\x01';
  key += ascii_lowered(name.surname_prefix);
  return key;
}

}  // namespace kinlist
