#include "pages/language_words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pages/ascii_letters.h"

namespace kinlist {
namespace {

// Every word of every cell is a word: not empty, no blank at its ends (a
// cell's "|" stands between words), and nothing that HTML reads as markup,
// since the charts write the words as they are.
TEST(LanguageWordsTest, EveryWordOfTheTableIsPlainText) {
  for (std::size_t meaning = 0; meaning < meaning_count; ++meaning) {
    for (const Language language : languages) {
      for (const std::string_view word : words_of(static_cast<Meaning>(meaning), language)) {
        const std::string where = "meaning " + std::to_string(meaning) + ", language " +
                                  std::to_string(static_cast<int>(language));
        ASSERT_FALSE(word.empty()) << where;
        EXPECT_NE(word.front(), ' ') << where;
        EXPECT_NE(word.back(), ' ') << where;
        EXPECT_EQ(word.find_first_of("<>&\"|"), std::string_view::npos) << word;
      }
    }
  }
}

// The words that one reader looks for at the same place each mean one
// thing there: no month shares a word with another, no event with another,
// no kind of date with another.
TEST(LanguageWordsTest, AWordMeansOneThingToTheReaderThatTakesIt) {
  const std::vector<std::vector<Meaning>> readers = {
      {Meaning::january, Meaning::february, Meaning::march, Meaning::april, Meaning::may,
       Meaning::june, Meaning::july, Meaning::august, Meaning::september, Meaning::october,
       Meaning::november, Meaning::december},
      {Meaning::about, Meaning::before, Meaning::after, Meaning::between},
      {Meaning::born, Meaning::baptised, Meaning::died, Meaning::buried},
  };
  for (const std::vector<Meaning>& meanings : readers) {
    std::map<std::string, Meaning> seen;
    for (const Meaning meaning : meanings) {
      for (const std::string_view word : words_of(meaning)) {
        const auto [at, added] = seen.emplace(ascii_lowered(word), meaning);
        EXPECT_TRUE(added || at->second == meaning) << word;
      }
    }
  }
}

TEST(LanguageWordsTest, TheWrittenFormIsTheFirstWordOrElseTheEnglishOne) {
  EXPECT_EQ(words_of(Meaning::september, Language::english),
            (std::vector<std::string_view>{"September", "Sep", "Sept"}));
  EXPECT_EQ(written_word(Meaning::september, Language::english), "September");
  EXPECT_EQ(written_word(Meaning::march, Language::dutch), "maart");
  EXPECT_EQ(written_word(Meaning::may, Language::dutch), "mei");
  EXPECT_EQ(written_word(Meaning::page_link, Language::german), "Seite");
  // A language without a word for a meaning: the English one stands in.
  EXPECT_TRUE(words_of(Meaning::patronymic_ending, Language::french).empty());
  EXPECT_TRUE(words_of(Meaning::patronymic_ending, Language::english).empty());
  EXPECT_EQ(words_of(Meaning::patronymic_ending).size(),
            words_of(Meaning::patronymic_ending, Language::dutch).size());
  for (std::int32_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(month_number(month_meaning(month)), month);
  }
}

}  // namespace
}  // namespace kinlist
