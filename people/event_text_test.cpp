#include "people/event_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"

namespace kinlist {
namespace {

TEST(EventTextTest, DatePlaceAndNote) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> year;
    const char* place;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"2 June 1923 in Groningen", 1923, "Groningen", ""},
      {"14 May 1836 at Ee", 1836, "Ee", ""},
      {"about 1805 (no record found yet)", 1805, "", "no record found yet"},
      {"1951 at Groningen", 1951, "Groningen", ""},
      {"12 May 1866 at Paesens, see the wedding", 1866, "Paesens", "see the wedding"},
      {"3 October 1779 at Ee, Dongeradeel, Friesland.", 1779, "Ee, Dongeradeel, Friesland", ""},
      {"11 January 1844 at Ee, aged 64.", 1844, "Ee", "aged 64"},
      {"in 1811 at Wierum (the register is lost)", 1811, "Wierum", "the register is lost"},
      {"te Dokkum", std::nullopt, "Dokkum", ""},
      {"no record found yet", std::nullopt, "", "no record found yet"},
  };
  for (const Case& c : cases) {
    const Event event = read_event_text(c.text);
    EXPECT_EQ(event.date ? std::optional<std::int32_t>(event.date->point.year) : std::nullopt,
              c.year)
        << c.text;
    EXPECT_EQ(event.place, c.place) << c.text;
    EXPECT_EQ(event.note, c.note) << c.text;
  }
}

TEST(EventTextTest, LinesThatSayWhenSomeoneWasBornOrDied) {
  struct Case {
    const char* text;
    std::optional<LifeEventKind> kind;
  };
  const std::vector<Case> cases = {
      {"Born 3 October 1779 at Ee", LifeEventKind::birth},
      {"geb. 14-03-1898 te Dokkum", LifeEventKind::birth},
      {"* 1842", LifeEventKind::birth},
      {"Baptised 10 October 1779 in the church of Ee", LifeEventKind::baptism},
      {"died 1843", LifeEventKind::death},
      {"\xE2\x80\xA0 1843", LifeEventKind::death},
      {"overleden te Ulrum", LifeEventKind::death},
      {"buried at Paesens", LifeEventKind::burial},
      {"born", std::nullopt},
      {"borne by the wind", std::nullopt},
      {"Their first son Douwe was born in February 1868", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto reading = read_life_event(c.text);
    EXPECT_EQ(reading ? std::optional<LifeEventKind>(reading->kind) : std::nullopt, c.kind)
        << c.text;
  }
}

// Every word of the table for a life event, a place or what stands before
// a date, of every language, is read, in any letter case.
TEST(EventTextTest, TheWordsOfEveryLanguageAreRead) {
  for (const auto& [meaning, kind] : {std::pair{Meaning::born, LifeEventKind::birth},
                                      std::pair{Meaning::baptised, LifeEventKind::baptism},
                                      std::pair{Meaning::died, LifeEventKind::death},
                                      std::pair{Meaning::buried, LifeEventKind::burial}}) {
    for (const std::string_view word : words_of(meaning)) {
      for (const std::string& text :
           {std::string(word) + " 1898", ascii_lowered(word) + ": 1898 te Ee"}) {
        const auto reading = read_life_event(text);
        ASSERT_TRUE(reading) << text;
        EXPECT_EQ(reading->kind, kind) << text;
        EXPECT_EQ(reading->event.date->point.year, 1898) << text;
      }
    }
  }
  for (const std::string_view word : words_of(Meaning::at_place)) {
    const std::string text = "1898 " + std::string(word) + " Ee";
    EXPECT_EQ(read_event_text(text).place, "Ee") << text;
  }
  for (const std::string_view word : words_of(Meaning::on_date)) {
    const std::string text = std::string(word) + " 14 May 1836";
    const Event event = read_event_text(text);
    EXPECT_TRUE(event.date) << text;
    EXPECT_EQ(event.note, "") << text;
  }
}

}  // namespace
}  // namespace kinlist
