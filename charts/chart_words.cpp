#include "charts/chart_words.h"

#include <array>
#include <bitset>
#include <utility>

#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"
#include "pages/text_pieces.h"

namespace kinlist {
namespace {

// The labels that tell the language, with the table's words for them.
constexpr std::array<std::pair<std::string LabelSet::*, Meaning>, 6> label_words = {{
    {&LabelSet::parents_label, Meaning::parents_heading},
    {&LabelSet::married_label, Meaning::spouses_heading},
    {&LabelSet::children_label, Meaning::children_heading},
    {&LabelSet::residence_label, Meaning::residence_heading},
    {&LabelSet::documents_label, Meaning::documents_heading},
    {&LabelSet::chart_label, Meaning::chart_heading},
}};

// The languages of which a label is one of the words for its meaning, in
// any letter case of its ASCII letters; a label that is no UTF-8 is read as
// windows-1252, as the charts show it.
std::bitset<language_count> languages_of(std::string_view label_bytes, Meaning meaning) {
  std::bitset<language_count> found;
  const std::string text = as_utf8(label_bytes);
  const std::string_view label = trimmed(text);
  for (const Language language : languages) {
    for (const std::string_view word : words_of(meaning, language)) {
      if (equal_ignoring_case(label, word)) found.set(static_cast<std::size_t>(language));
    }
  }
  return found;
}

}  // namespace

std::optional<Language> language_of_labels(const LabelSet& labels) {
  const LabelSet defaults;
  std::bitset<language_count> common;
  common.set();
  bool spoken = false;
  for (const auto& [label, meaning] : label_words) {
    if (labels.*label == defaults.*label) continue;
    const std::bitset<language_count> of_label = languages_of(labels.*label, meaning);
    if (of_label.none()) continue;
    common &= of_label;
    spoken = true;
  }
  if (!spoken || common.count() != 1) return std::nullopt;
  for (const Language language : languages) {
    if (common.test(static_cast<std::size_t>(language))) return language;
  }
  return std::nullopt;
}

Language charts_language(const LabelSet& labels, std::optional<Language> asked) {
  if (asked) return *asked;
  return language_of_labels(labels).value_or(Language::english);
}

LabelSet labels_in(const LabelSet& labels, Language language) {
  const LabelSet defaults;
  LabelSet shown = labels;
  for (const auto& [label, meaning] :
       {std::pair{&LabelSet::married_label, Meaning::spouses_heading},
        std::pair{&LabelSet::children_label, Meaning::children_heading},
        std::pair{&LabelSet::chart_label, Meaning::chart_heading}}) {
    if (shown.*label == defaults.*label) shown.*label = written_word(meaning, language);
  }
  return shown;
}

}  // namespace kinlist
