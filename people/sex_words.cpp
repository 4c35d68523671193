#include "people/sex_words.h"

#include <string>

#include "pages/text_pieces.h"
#include "people/whole_words.h"

namespace kinlist {
namespace {

const WordIndex& sex_index() {
  static const WordIndex index{Meaning::son,     Meaning::daughter, Meaning::widow,
                               Meaning::widower, Meaning::wife,     Meaning::husband};
  return index;
}

const WordIndex& parent_index() {
  static const WordIndex index{Meaning::father, Meaning::mother};
  return index;
}

Sex sex_of(Meaning meaning) {
  switch (meaning) {
    case Meaning::son:
    case Meaning::widower:
    case Meaning::husband:
    case Meaning::father:
      return Sex::male;
    default:
      return Sex::female;
  }
}

// The sex of the word of a parent's label ("Vater", "mère"); none for
// another word.
std::optional<Sex> sex_of_label(std::string_view label) {
  const std::string folded = words_folded(label);
  const std::vector<WordFound> found = whole_words(folded, parent_index());
  if (found.size() != 1 || found.front().begin != 0 || found.front().end != folded.size())
    return std::nullopt;
  return sex_of(found.front().word->meaning);
}

// Whether the entry holds nothing after its label.
bool only_a_label(const PageEntry& entry) {
  return trimmed(std::string_view(entry.text).substr(entry.name_begin)).empty();
}

}  // namespace

SexWords sex_words_in(std::string_view text) {
  SexWords said;
  const std::string folded = words_folded(text);
  for (const WordFound& found : whole_words(folded, sex_index())) {
    (sex_of(found.word->meaning) == Sex::male ? said.male : said.female) = true;
  }
  return said;
}

bool begins_with_sex_word(std::string_view text) {
  const std::string folded = words_folded(trimmed(text));
  const std::vector<WordFound> found = whole_words(folded, sex_index());
  return !found.empty() && found.front().begin == 0;
}

std::optional<Sex> parent_label_sex(const PageEntry& entry) {
  if (entry.section != Section::parents || entry.label.empty() || only_a_label(entry))
    return std::nullopt;
  return sex_of_label(entry.label);
}

std::optional<Sex> parent_heading_sex(const PageEntry& entry) {
  if (entry.section != Section::parents || entry.label.empty() || !entry.links.empty() ||
      !only_a_label(entry))
    return std::nullopt;
  return sex_of_label(entry.label);
}

}  // namespace kinlist
