#include "people/entry_text.h"

#include <algorithm>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "people/event_text.h"
#include "people/html_text.h"
#include "people/married_names.h"

namespace kinlist::build {

namespace {

// After "2. " or "12) " at `at`: a number of up to three digits with a full
// stop or bracket and a blank; else `at`.
std::size_t after_number(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && end - at < 4 && is_ascii_digit(text[end])) ++end;
  if (end == at || end - at > 3 || end + 1 >= text.size()) return at;
  if ((text[end] != '.' && text[end] != ')') || text[end + 1] != ' ') return at;
  return end + 2;
}

bool is_parent_word(std::string_view word) {
  static const std::vector<std::string_view> words = [] {
    std::vector<std::string_view> all = words_of(Meaning::father);
    const std::vector<std::string_view> mother = words_of(Meaning::mother);
    all.insert(all.end(), mother.begin(), mother.end());
    return all;
  }();
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view known) { return equal_ignoring_case(word, known); });
}

// After "Vater: " or "mère : " at `at`, its word in `label`; else `at`.
std::size_t after_label(std::string_view text, std::size_t at, std::string& label) {
  // A label's word is short: the colon is looked for only near.
  constexpr std::size_t most_label_bytes = 32;
  const std::size_t colon = text.substr(at, most_label_bytes).find(':');
  if (colon == std::string_view::npos) return at;
  const std::string_view word = trimmed(text.substr(at, colon));
  if (!is_parent_word(word)) return at;
  label = std::string(word);
  std::size_t from = at + colon + 1;
  while (from < text.size() && is_blank(text[from])) ++from;
  return from;
}

}  // namespace

void read_entry_forms(std::vector<PageEntry>& entries) {
  std::optional<std::size_t> introduction;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PageEntry& entry = entries[i];
    if (i > 0 && entries[i - 1].section != entry.section) introduction.reset();
    entry.label.clear();
    entry.name_begin = after_label(entry.text, after_number(entry.text, 0), entry.label);
    entry.introduces = entry.section == Section::children && trimmed(entry.text).ends_with(':');
    entry.introduced_by = entry.introduces ? std::nullopt : introduction;
    if (entry.introduces) introduction = i;
  }
}

std::size_t name_end(const PageEntry& entry) {
  std::size_t link = 0;
  for (std::size_t at = entry.name_begin; at < entry.text.size(); ++at) {
    while (link < entry.links.size() && entry.links[link].end <= at) ++link;
    const bool inside_link = link < entry.links.size() && at >= entry.links[link].begin;
    const char c = entry.text[at];
    if ((c != ',' && c != '(' && c != ';') || inside_link) continue;
    const std::size_t surname_end =
        c == ',' ? birth_surname_clause_end(entry.text, at) : std::string_view::npos;
    if (surname_end == std::string_view::npos) return at;
    at = surname_end - 1;
  }
  return entry.text.size();
}

std::string_view name_of_entry(const PageEntry& entry, std::size_t end) {
  const std::size_t begin = std::min(entry.name_begin, end);
  return trimmed(std::string_view(entry.text).substr(begin, end - begin));
}

std::size_t count_words(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : text) {
    if (c == ' ') {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++words;
    }
  }
  return words;
}

std::vector<std::string_view> clauses_of(std::string_view text) {
  std::vector<std::string_view> clauses;
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != ',' && text[at] != ';') continue;
    const std::string_view next = trimmed(text.substr(at + 1));
    const std::size_t next_end = std::min(next.find_first_of(",;"), next.size());
    if (!read_life_event(next.substr(0, next_end)) && text[at] == ',') continue;
    clauses.push_back(trimmed(text.substr(from, at - from)));
    from = at + 1;
  }
  clauses.push_back(trimmed(text.substr(from)));
  return clauses;
}

void take_names(Person& person, std::string_view text, const PagePlace& at,
                std::vector<FamilyDoubt>& doubts) {
  NamesOfText names = names_of_text(text);
  person.name = std::move(names.name);
  person.married_name = std::move(names.married);
  if (!names.word.empty()) {
    doubts.push_back({FamilyDoubt::Kind::married_name_read, at, {}, collapse_blanks(text)});
  }
}

std::string held_name(std::string_view text, LeftOut::Kind kind, const PagePlace& at,
                      std::vector<LeftOut>& left_out) {
  if (text.size() <= max_name_bytes) return std::string(text);
  left_out.push_back({kind, at, text.size()});
  std::size_t end = max_name_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace kinlist::build
