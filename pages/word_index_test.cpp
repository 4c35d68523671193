#include "pages/word_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kinlist {
namespace {

// A word fits where no ASCII letter or digit follows it.
bool ends_cleanly(std::string_view text, std::size_t end) {
  return end >= text.size() || (!is_ascii_letter(text[end]) && !is_ascii_digit(text[end]));
}

TEST(WordIndexTest, TheLongestWordThatFitsInAnyLetterCase) {
  const WordIndex index{Meaning::september, Meaning::about, Meaning::between};
  struct Case {
    const char* text;
    std::size_t at;
    std::optional<Meaning> meaning;
    std::size_t length;
    std::optional<Language> language;  // where only one language has the word
  };
  const std::vector<Case> cases = {
      {"14 Sept. 1850", 3, Meaning::september, 4, {}},
      {"14 SEPTEMBER 1850", 3, Meaning::september, 9, {}},
      {"14 sep 1850", 3, Meaning::september, 3, {}},
      // "abt." does not fit where a digit follows it; "abt" does.
      {"abt.1805", 0, Meaning::about, 3, Language::english},
      {"abt. 1805", 0, Meaning::about, 4, Language::english},
      {"\xC2\xB1 1805", 0, Meaning::about, 2, {}},
      {"Tussen 1840 en 1845", 0, Meaning::between, 6, Language::dutch},
      {"Between 1840 and 1845", 0, Meaning::between, 7, Language::english},
      {"septic", 0, std::nullopt, 0, {}},
      {"ab", 0, std::nullopt, 0, {}},
      {"sep", 3, std::nullopt, 0, {}},
      {"", 0, std::nullopt, 0, {}},
  };
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    const IndexedWord* word = index.longest_at(
        text, c.at, [&](const IndexedWord&, std::size_t end) { return ends_cleanly(text, end); });
    ASSERT_EQ(word != nullptr, c.meaning.has_value()) << c.text;
    if (word == nullptr) continue;
    EXPECT_EQ(word->meaning, *c.meaning) << c.text;
    EXPECT_EQ(word->text.size(), c.length) << c.text;
    if (c.language) {
      EXPECT_EQ(word->language, *c.language) << c.text;
    }
  }
}

TEST(WordIndexTest, TheReaderChoosesWhatFits) {
  const WordIndex index{Meaning::between, Meaning::between_and};
  const std::string_view text = "and";
  const auto of_dutch = [](const IndexedWord& word, std::size_t) {
    return word.language == Language::dutch;
  };
  EXPECT_EQ(index.longest_at(text, 0, of_dutch), nullptr);
  const IndexedWord* dutch = index.longest_at("en 1845", 0, of_dutch);
  ASSERT_NE(dutch, nullptr);
  EXPECT_EQ(dutch->meaning, Meaning::between_and);
}

}  // namespace
}  // namespace kinlist
