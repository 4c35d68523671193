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

// The father or mother word that the text begins with (blanks aside) and
// the rest after it; none where it begins with no such whole word.
struct ParentWord {
  Sex sex = Sex::male;
  std::string_view rest;
};

std::optional<ParentWord> leading_parent_word(std::string_view text) {
  const std::string folded = words_folded(trimmed(text));
  const std::vector<WordFound> found = whole_words(folded, parent_index());
  if (found.empty() || found.front().begin != 0) return std::nullopt;
  const std::string_view rest = trimmed(std::string_view(trimmed(text)).substr(found.front().end));
  return ParentWord{sex_of(found.front().word->meaning), rest};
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

// Read from the entry's text, where the label still stands before the name.
std::optional<Sex> parent_label_sex(const PageEntry& entry) {
  if (entry.section != Section::parents) return std::nullopt;
  const auto word = leading_parent_word(entry.text);
  if (!word || !word->rest.starts_with(':')) return std::nullopt;
  if (trimmed(word->rest.substr(1)).empty()) return std::nullopt;
  return word->sex;
}

std::optional<Sex> parent_heading_sex(const PageEntry& entry) {
  if (entry.section != Section::parents || !entry.links.empty()) return std::nullopt;
  const auto word = leading_parent_word(entry.text);
  if (!word || word->rest != ":") return std::nullopt;
  return word->sex;
}

}  // namespace kinlist
