#include "people/person_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_encoding.h"
#include "people/html_text.h"
#include "people/letter_case.h"
#include "people/patronymics.h"

namespace kinlist {
namespace {

// Surname prefixes of Dutch, Flemish, German, French, Italian, Spanish and
// Portuguese names, as single words: "van der" is "van" and "der". They
// stand here rather than in pages/language_words: a name keeps the
// prefixes of its family's tradition whatever language its pages are
// written in, and some of these traditions have no column there.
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

// The French prefix "d'" joined to the surname it stands before
// ("d'Artois", "D'Hondt", also with the typographic apostrophe "d’"): its
// size, or 0 where the word does not begin with it or is nothing more.
std::size_t joined_prefix_size(std::string_view word) {
  if (word.empty() || (word[0] != 'd' && word[0] != 'D')) return 0;
  const std::size_t size = word.substr(1).starts_with('\'')             ? 2
                           : word.substr(1).starts_with("\xE2\x80\x99") ? 4
                                                                        : 0;
  return size > 0 && word.size() > size ? size : 0;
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

// The placeholders as names_no_one() compares them: in small letters,
// without the full stops and colons at their end ("n.n" of "N.N.").
std::string placeholder_form(std::string_view text) {
  std::string form = ascii_lowered(text);
  while (!form.empty() && (form.back() == ':' || form.back() == '.')) form.pop_back();
  return form;
}

// Whether the text is one of the forms, compared as placeholder_form()
// makes it, without making it.
bool in_placeholder_forms(std::string_view text, const std::vector<std::string>& forms) {
  while (!text.empty() && (text.back() == ':' || text.back() == '.')) text.remove_suffix(1);
  return std::any_of(forms.begin(), forms.end(),
                     [&](const std::string& form) { return equal_ignoring_case(text, form); });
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
  return in_placeholder_forms(name, placeholders);
}

// A word in the place of a surname that is not known ("N.N.", "NN",
// "Unknown"): the name has none.
bool is_unknown_surname(std::string_view word) {
  static const std::vector<std::string> forms = [] {
    std::vector<std::string> unknown;
    for (const std::string_view text : words_of(Meaning::unknown_name)) {
      if (text.find(' ') == std::string_view::npos) unknown.push_back(placeholder_form(text));
    }
    return unknown;
  }();
  return in_placeholder_forms(word, forms);
}

// A word written in capitals: two capitals or more and no small letter,
// after a joined prefix ("D'HONDT", "d'ARTOIS"); not initials ("J.W."), nor
// a placeholder ("NN").
bool in_capitals(std::string_view word) {
  for (const char c : word) {
    if (c >= 'a' && c <= 'z' && !(c == 'd' && joined_prefix_size(word) > 0)) return false;
  }
  const std::string_view rest = word.substr(joined_prefix_size(word));
  if (rest.find('.') != std::string_view::npos || is_placeholder(rest)) return false;
  int capitals = 0;
  bool small_letter = false;
  for_each_code_point(rest, [&](char32_t c) {
    const LetterCase letter = case_of(c);
    small_letter = letter == LetterCase::lower;
    if (letter == LetterCase::upper) ++capitals;
    return !small_letter;
  });
  return !small_letter && capitals >= 2;
}

// Calls visit(word) for each word of the text parted by spaces, as
// words_of() gives them, until it returns true; whether one did.
template <typename Visit>
bool any_word(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    if (end > 0 && visit(text.substr(0, end))) return true;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return false;
}

// Whether one of the names holds the word ("Johnson" of "John Johnson"), in
// any letter case; a capital and its small letter take as many bytes in
// UTF-8.
bool borne_by(const std::vector<std::string_view>& names, std::string_view word) {
  const std::string folded = folded_word(word);
  std::string collapsed;
  for (const std::string_view name : names) {
    const bool holds = any_word(collapsed_view(name, collapsed), [&](std::string_view other) {
      return other.size() == folded.size() && folded_word(other) == folded;
    });
    if (holds) return true;
  }
  return false;
}

// The given names of each parent, as the parent's name read on its own
// gives them: those the caller knows (NameKin::parents_given), else read
// here.
class ParentsGiven {
 public:
  ParentsGiven(const std::vector<std::string_view>& parents,
               const std::vector<std::string_view>& known) {
    if (known.size() == parents.size()) {
      names_ = &known;
      return;
    }
    read_.reserve(parents.size());
    for (const std::string_view parent : parents)
      read_.push_back(split_name(parent, NameKin{{}, false, {}}).given);
    views_.assign(read_.begin(), read_.end());
    names_ = &views_;
  }
  const std::vector<std::string_view>& names() const { return *names_; }

 private:
  std::vector<std::string> read_;
  std::vector<std::string_view> views_;
  const std::vector<std::string_view>* names_ = nullptr;
};

// The parent whose given names the word is a patronymic of.
std::optional<std::size_t> parent_of_patronymic(std::string_view word,
                                                const ParentsGiven& given_names) {
  const std::vector<std::string_view>& given = given_names.names();
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (any_word(given[i], [&](std::string_view name) { return is_patronymic_of(word, name); }))
      return i;
  }
  return std::nullopt;
}

// The name's surname: the words from `begin` to `end`, with its prefix, the
// words in small letters up to its first capital ("de" of "de La
// Fontaine"), or a joined "d'"; the other words are the given names.
void take_surname(PersonName& parts, const std::vector<std::string_view>& words, std::size_t begin,
                  std::size_t end) {
  parts.given = joined(words, 0, begin);
  const std::string after = joined(words, end, words.size());
  if (!after.empty()) parts.given += (parts.given.empty() ? "" : " ") + after;
  parts.surname = joined(words, begin, end);
  std::size_t prefix_end = begin;
  while (prefix_end + 1 < end && is_prefix_word(words[prefix_end]) &&
         first_letter_case(words[prefix_end]) == LetterCase::lower)
    ++prefix_end;
  if (prefix_end > begin) {
    parts.surname_prefix = joined(words, begin, prefix_end);
  } else if (joined_prefix_size(words[begin]) > 0 && words[begin][0] == 'd') {
    parts.surname_prefix = std::string(words[begin].substr(0, joined_prefix_size(words[begin])));
  }
}

// The words in capitals that are the surname, with the prefix words right
// before them: the first run of them, where some word of the name is not
// in capitals.
std::optional<std::pair<std::size_t, std::size_t>> surname_in_capitals(
    const std::vector<std::string_view>& words) {
  std::size_t begin = 0;
  while (begin < words.size() && !in_capitals(words[begin])) ++begin;
  std::size_t end = begin;
  while (end < words.size() && in_capitals(words[end])) ++end;
  while (begin > 0 && begin < words.size() && is_prefix_word(words[begin - 1])) --begin;
  if (begin == words.size() || (begin == 0 && end == words.size())) return std::nullopt;
  return std::pair{begin, end};
}

// The first prefix after the first word: a prefix word with a word after
// it, or a word with a joined "d'".
std::optional<std::size_t> prefix_begin(const std::vector<std::string_view>& words) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (joined_prefix_size(words[i]) > 0 || (is_prefix_word(words[i]) && i + 1 < words.size()))
      return i;
  }
  return std::nullopt;
}

// The last word of a name of two words or more, without a prefix or a
// surname in capitals: the surname, or a patronymic that keeps the name
// whole.
void read_last_word(const std::vector<std::string_view>& words, const NameKin& kin,
                    NameSplit& split) {
  const std::string_view last = words.back();
  const auto as_surname = [&](LastWord how) {
    take_surname(split.name, words, words.size() - 1, words.size());
    split.last_word = how;
  };
  if (borne_by(kin.parents, last)) return as_surname(LastWord::plain);
  if (const auto parent =
          parent_of_patronymic(last, ParentsGiven(kin.parents, kin.parents_given))) {
    split.name.given = split.name.whole;
    split.last_word = LastWord::patronymic_of_parent;
    split.parent = *parent;
    return;
  }
  if (!ends_like_patronymic(last)) return as_surname(LastWord::plain);
  if (words.size() == 2 && kin.parents.size() < 2 && kin.family_has_patronymics) {
    split.name.given = split.name.whole;
    split.last_word = LastWord::patronymic_by_family;
    return;
  }
  as_surname(LastWord::surname_like_patronymic);
}

}  // namespace

NameSplit read_name(std::string_view name, const NameKin& kin) {
  NameSplit split;
  PersonName& parts = split.name;
  parts.whole = collapse_blanks(name);
  const std::vector<std::string_view> words = words_of(parts.whole);
  if (words.size() < 2) {
    parts.given = parts.whole;
  } else if (is_unknown_surname(words.back())) {
    parts.given = joined(words, 0, words.size() - 1);
  } else if (const auto capitals = surname_in_capitals(words)) {
    take_surname(parts, words, capitals->first, capitals->second);
  } else if (const auto prefix = prefix_begin(words)) {
    take_surname(parts, words, *prefix, words.size());
  } else {
    read_last_word(words, kin, split);
  }
  return split;
}

PersonName split_name(std::string_view name, const NameKin& kin) {
  return read_name(name, kin).name;
}

std::optional<std::size_t> patronymic_parent(std::string_view name,
                                             const std::vector<std::string_view>& parents,
                                             const std::vector<std::string_view>& parents_given) {
  if (parents.empty()) return std::nullopt;
  const std::string shown = collapse_blanks(name);
  const std::vector<std::string_view> words = words_of(shown);
  std::optional<ParentsGiven> given_names;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (is_prefix_word(words[i]) || in_capitals(words[i]) || borne_by(parents, words[i])) continue;
    if (!given_names) given_names.emplace(parents, parents_given);
    if (const auto parent = parent_of_patronymic(words[i], *given_names)) return parent;
  }
  return std::nullopt;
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
  if (!name.surname_prefix.empty() && core.size() > name.surname_prefix.size() &&
      core.starts_with(name.surname_prefix)) {
    core.remove_prefix(name.surname_prefix.size());
    if (core.front() == ' ') core.remove_prefix(1);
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
