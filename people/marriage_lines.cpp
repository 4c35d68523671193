#include "people/marriage_lines.h"

#include <string>
#include <vector>

#include "pages/text_pieces.h"
#include "people/whole_words.h"

namespace kinlist {
namespace {

constexpr Meaning ordinals[] = {Meaning::first_ordinal, Meaning::second_ordinal,
                                Meaning::third_ordinal, Meaning::fourth_ordinal,
                                Meaning::fifth_ordinal};

const WordIndex& marriage_index() {
  static const WordIndex index{Meaning::marriage,       Meaning::first_ordinal,
                               Meaning::second_ordinal, Meaning::third_ordinal,
                               Meaning::fourth_ordinal, Meaning::fifth_ordinal};
  return index;
}

std::size_t ordinal_number(Meaning meaning) {
  for (std::size_t i = 0; i < std::size(ordinals); ++i) {
    if (ordinals[i] == meaning) return i + 1;
  }
  return 0;
}

}  // namespace

std::size_t marriage_introduced_by(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (!text.ends_with(':')) return 0;
  const std::string folded = words_folded(text);
  const std::vector<WordFound> found = whole_words(folded, marriage_index());
  for (std::size_t i = 1; i < found.size(); ++i) {
    const std::size_t number = ordinal_number(found[i - 1].word->meaning);
    if (found[i].word->meaning == Meaning::marriage && number > 0 &&
        found[i].begin == found[i - 1].end + 1 && folded[found[i - 1].end] == ' ')
      return number;
  }
  return 0;
}

}  // namespace kinlist
