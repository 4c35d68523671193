#include "people/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"

namespace kinlist {
namespace {

std::string ascii_upper_case(std::string_view text) {
  std::string upper(text);
  for (char& byte : upper) byte = ascii_upper(byte);
  return upper;
}

TEST(DatesTest, DatesAtTheStartOfATextAsPagesWriteThem) {
  struct Case {
    const char* text;
    std::optional<Date> date;
    std::size_t length;
  };
  using K = Date::Kind;
  const std::vector<Case> cases = {
      {"14 March 1898 in Dokkum", Date{K::exact, {1898, 3, 14}, {}}, 13},
      {"14 mrt. 1898", Date{K::exact, {1898, 3, 14}, {}}, 12},
      {"2 juni 1923 te Groningen", Date{K::exact, {1923, 6, 2}, {}}, 11},
      {"March 14, 1898", Date{K::exact, {1898, 3, 14}, {}}, 14},
      {"March 1898", Date{K::exact, {1898, 3, 0}, {}}, 10},
      {"1898", Date{K::exact, {1898, 0, 0}, {}}, 4},
      {"1898-03-14", Date{K::exact, {1898, 3, 14}, {}}, 10},
      {"14-03-1898", Date{K::exact, {1898, 3, 14}, {}}, 10},
      {"14.3.1898", Date{K::exact, {1898, 3, 14}, {}}, 9},
      {"about 1805 (no record found yet)", Date{K::about, {1805, 0, 0}, {}}, 10},
      {"ca. 1805", Date{K::about, {1805, 0, 0}, {}}, 8},
      {"omstreeks 1805", Date{K::about, {1805, 0, 0}, {}}, 14},
      {"before 1830", Date{K::before, {1830, 0, 0}, {}}, 11},
      {"na 1830", Date{K::after, {1830, 0, 0}, {}}, 7},
      {"between 1840 and May 1845", Date{K::between, {1840, 0, 0}, {1845, 5, 0}}, 25},
      {"tussen 1840 en 1845", Date{K::between, {1840, 0, 0}, {1845, 0, 0}}, 19},
      // The four languages, whatever the page's
      {"8 mei 1866", Date{K::exact, {1866, 5, 8}, {}}, 10},
      {"10 mai 1819", Date{K::exact, {1819, 5, 10}, {}}, 11},
      {"1er janvier 1820", Date{K::exact, {1820, 1, 1}, {}}, 16},
      {"14 févr. 1820", Date{K::exact, {1820, 2, 14}, {}}, 14},
      {"3 août 1820", Date{K::exact, {1820, 8, 3}, {}}, 12},
      {"3. März 1850", Date{K::exact, {1850, 3, 3}, {}}, 13},
      {"24. Dez. 1850", Date{K::exact, {1850, 12, 24}, {}}, 13},
      {"5.3.1801", Date{K::exact, {1801, 3, 5}, {}}, 8},
      {"Apr. 4, 1852", Date{K::exact, {1852, 4, 4}, {}}, 12},
      {"April 4th, 1852", Date{K::exact, {1852, 4, 4}, {}}, 15},
      {"4th April 1852", Date{K::exact, {1852, 4, 4}, {}}, 14},
      {"1e januari 1820", Date{K::exact, {1820, 1, 1}, {}}, 15},
      {"abt. 1805", Date{K::about, {1805, 0, 0}, {}}, 9},
      {"vers 1805", Date{K::about, {1805, 0, 0}, {}}, 9},
      {"um 1765", Date{K::about, {1765, 0, 0}, {}}, 7},
      {"bef. 1830", Date{K::before, {1830, 0, 0}, {}}, 9},
      {"vor 1790", Date{K::before, {1790, 0, 0}, {}}, 8},
      {"avant 1790", Date{K::before, {1790, 0, 0}, {}}, 10},
      {"aft. 1830", Date{K::after, {1830, 0, 0}, {}}, 9},
      {"nach 1830", Date{K::after, {1830, 0, 0}, {}}, 9},
      {"après 1830", Date{K::after, {1830, 0, 0}, {}}, 11},
      {"entre 1840 et 1845", Date{K::between, {1840, 0, 0}, {1845, 0, 0}}, 18},
      {"zwischen 1840 und 1845", Date{K::between, {1840, 0, 0}, {1845, 0, 0}}, 22},
      // a word of a kind of date that no date follows is a word of a sentence
      {"voor zijn vader", std::nullopt, 0},
      {"na een lange ziekte", std::nullopt, 0},
      {"vor Kummer", std::nullopt, 0},
      {"um 10 Uhr", std::nullopt, 0},
      // the second word of "between" is of the first word's language
      {"tussen 1840 und 1845", std::nullopt, 0},
      {"4the April 1852", std::nullopt, 0},
      {"29 February 1900", std::nullopt, 0},  // not a leap year
      {"29 February 1904", Date{K::exact, {1904, 2, 29}, {}}, 16},
      {"31 April 1900", std::nullopt, 0},
      {"1898-13-01", std::nullopt, 0},
      {"18980", std::nullopt, 0},
      {"189", std::nullopt, 0},
      {"Mayor of Dokkum", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto reading = read_date_at_start(c.text);
    ASSERT_EQ(reading.has_value(), c.date.has_value()) << c.text;
    if (!reading) continue;
    EXPECT_EQ(reading->date, *c.date) << c.text;
    EXPECT_EQ(reading->length, c.length) << c.text;
  }
}

// Every word of the table for a month or a kind of date, of every
// language, is read in a date, in any letter case; "between" with the word
// of its own language between the years.
TEST(DatesTest, TheWordsOfEveryLanguageAreRead) {
  for (std::int32_t month = 1; month <= 12; ++month) {
    for (const std::string_view word : words_of(month_meaning(month))) {
      for (const std::string& text :
           {"14 " + std::string(word) + " 1898", ascii_lowered(word) + " 14, 1898",
            "14 " + ascii_upper_case(word) + ". 1898"}) {
        const auto reading = read_date_at_start(text);
        ASSERT_TRUE(reading) << text;
        EXPECT_EQ(reading->date, (Date{Date::Kind::exact, {1898, month, 14}, {}})) << text;
        EXPECT_EQ(reading->length, text.size()) << text;
      }
    }
  }
  for (const auto& [meaning, kind] : {std::pair{Meaning::about, Date::Kind::about},
                                      std::pair{Meaning::before, Date::Kind::before},
                                      std::pair{Meaning::after, Date::Kind::after}}) {
    for (const std::string_view word : words_of(meaning)) {
      const std::string text = ascii_upper_case(word) + " 1805";
      const auto reading = read_date_at_start(text);
      ASSERT_TRUE(reading) << text;
      EXPECT_EQ(reading->date, (Date{kind, {1805, 0, 0}, {}})) << text;
    }
  }
  for (const Language language : languages) {
    const auto of = [&](Meaning meaning) { return words_of(meaning, language); };
    for (const std::string_view between : of(Meaning::between)) {
      for (const std::string_view conjunction : of(Meaning::between_and)) {
        const std::string text =
            std::string(between) + " 1840 " + std::string(conjunction) + " 1845";
        const auto reading = read_date_at_start(text);
        ASSERT_TRUE(reading) << text;
        EXPECT_EQ(reading->date, (Date{Date::Kind::between, {1840, 0, 0}, {1845, 0, 0}})) << text;
      }
    }
  }
  EXPECT_FALSE(read_date_at_start("tussen 1840 and 1845")) << "the words of two languages";
  EXPECT_FALSE(read_date_at_start("between 1840 en 1845")) << "the words of two languages";
}

TEST(DatesTest, LifeSpansAndDateLabels) {
  struct SpanCase {
    const char* text;
    const char* before;
    std::optional<std::int32_t> born, died;
  };
  const std::vector<SpanCase> spans = {
      {"Jan Pieters de Vries (1898-1969)", "Jan Pieters de Vries", 1898, 1969},
      {"Jan (1898 \xE2\x80\x93 1969)", "Jan", 1898, 1969},
      {"Jan, (ca. 1805-1850)", "Jan", 1805, 1850},
      {"Jan (1898-)", "Jan", 1898, std::nullopt},
      {"Jan (-1969)", "Jan", std::nullopt, 1969},
      {"Jan (1898-?)", "Jan", 1898, std::nullopt},
      {"Jan (the smith)", "Jan (the smith)", std::nullopt, std::nullopt},
      {"Wedding of Jan and Grietje, 1923", "Wedding of Jan and Grietje, 1923", std::nullopt,
       std::nullopt},
  };
  for (const SpanCase& c : spans) {
    const SpannedText split = split_trailing_life_span(c.text);
    EXPECT_EQ(split.text, c.before) << c.text;
    auto year = [](const std::optional<Date>& date) {
      return date ? std::optional<std::int32_t>(date->point.year) : std::nullopt;
    };
    EXPECT_EQ(split.span ? year(split.span->birth) : std::nullopt, c.born) << c.text;
    EXPECT_EQ(split.span ? year(split.span->death) : std::nullopt, c.died) << c.text;
  }
  struct LabelCase {
    const char* page;
    std::optional<DatePoint> label;
  };
  const std::vector<LabelCase> labels = {
      {"1898-03-14_jan_de_vries.htm", DatePoint{1898, 3, 14}},
      {"1811_antje_hoekstra.htm", DatePoint{1811, 0, 0}},
      {"1811-12_x.htm", DatePoint{1811, 12, 0}},
      {"1898-02-30_x.htm", std::nullopt},
      {"sources.htm", std::nullopt},
      {"18111_x.htm", std::nullopt},
  };
  for (const LabelCase& c : labels) EXPECT_EQ(date_label_of(c.page), c.label) << c.page;
  // The rest of the name, which ids and names without a title show.
  const std::vector<std::pair<std::string_view, std::string_view>> rests = {
      {"1898-03-14_jan_de_vries.htm", "jan_de_vries"},
      {"1898-02-30_x.htm", "x"},
      {"sources.htm", "sources"},
      {"1898.htm", "1898"},
      {"1898_.htm", ""},
  };
  for (const auto& [page, rest] : rests)
    EXPECT_EQ(page_name_without_date_label(page), rest) << page;
}

}  // namespace
}  // namespace kinlist
