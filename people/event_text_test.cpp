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
      // The place begins at the first place word that a name follows; the
      // words before it are the address, without the place word they
      // begin with.
      {"8 mei 1866 in de Sint-Hermeskerk te Ronse", 1866, "Ronse", "de Sint-Hermeskerk"},
      {"in de Sint-Hermeskerk te Ronse (akte 12)", std::nullopt, "Ronse",
       "de Sint-Hermeskerk; akte 12"},
      {"10 October 1779 in the Reformed church of Ee.", 1779, "", "the Reformed church of Ee"},
      // A later place word, or a comma, before a name begins the larger
      // place; the small words of a name stay in it.
      {"1850 at Ee in Friesland", 1850, "Ee, Friesland", ""},
      {"3. März 1850 in Ober-Olm bei Mainz", 1850, "Ober-Olm, Mainz", ""},
      {"1850 te Bergen op Zoom, Noord-Brabant", 1850, "Bergen op Zoom, Noord-Brabant", ""},
      {"1850 in Frankfurt am Main", 1850, "Frankfurt am Main", ""},
      {"1850 te 's-Gravenhage", 1850, "'s-Gravenhage", ""},
      {"10 mai 1819 à Liège", 1819, "Liège", ""},
      {"1850 at Ee. Buried at Dokkum", 1850, "Ee", "Buried at Dokkum"},
      {"1850 at St. Ives", 1850, "St. Ives", ""},
      // After a comma, a clause with words that are no part of a name is
      // no larger place.
      {"1850 at Ee, Dongeradeel in Friesland", 1850, "Ee, Dongeradeel, Friesland", ""},
      {"1850 at Ee, Paesens road", 1850, "Ee", "Paesens road"},
      {"1768 in Ober-Olm, Tochter des Jacob Hess", 1768, "Ober-Olm", "Tochter des Jacob Hess"},
      {"1799 in Ober-Olm bei Mainz, Witwe des Johann Adam Schäfer", 1799, "Ober-Olm, Mainz",
       "Witwe des Johann Adam Schäfer"},
      // The place ends at the first word that is no part of a name.
      {"1850 te Ronse als zoon van Jan", 1850, "Ronse", "als zoon van Jan"},
      {"1850 at sea", 1850, "", "sea"},
      // A date may follow the place where none came first.
      {"te Ronse op 8 mei 1866", 1866, "Ronse", ""},
      {"à Paris, le 1er janvier 1820", 1820, "Paris", ""},
      // Without a date first, a place word must begin the text: an
      // occupation that names a town is a note.
      {"blacksmith in Dokkum", std::nullopt, "", "blacksmith in Dokkum"},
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

// An entry's text after a name may say who the person is before the date
// and place of the marriage.
TEST(EventTextTest, AnEntrysEventAfterTheWordsAboutThePerson) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> year;
    const char* place;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"his first wife, 12th May 1814 at Llanfair", 1814, "Llanfair", "his first wife"},
      {"veuve de Pierre Lefèvre, le 12 juin 1852 à Lyon", 1852, "Lyon", "veuve de Pierre Lefèvre"},
      {"geb. Kline, Witwe, 4. Mai 1852 in Reading", 1852, "Reading", "geb. Kline, Witwe"},
      {"1718 at Paesens", 1718, "Paesens", ""},
      {"zijn weduwe", std::nullopt, "", "zijn weduwe"},
      {"a farmer, of Ee", std::nullopt, "", "a farmer, of Ee"},
  };
  for (const Case& c : cases) {
    const Event event = read_event_after_words(c.text);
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
      {"geboren te Ronse op 8 mei 1866", LifeEventKind::birth},
      {"née le 10 mai 1819", LifeEventKind::birth},
      {"get. um 1765", LifeEventKind::baptism},
      {"baptisé à Liège", LifeEventKind::baptism},
      {"gest. vor 1790", LifeEventKind::death},
      {"décédé après 1850", LifeEventKind::death},
      {"inhumé entre 1850 et 1852", LifeEventKind::burial},
      {"begraben zwischen 1850 und 1852", LifeEventKind::burial},
      {"born", std::nullopt},
      {"geb. Weber", std::nullopt},
      {"née Martin", std::nullopt},
      {"borne by the wind", std::nullopt},
      {"Their first son Douwe was born in February 1868", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto reading = read_life_event(c.text);
    EXPECT_EQ(reading ? std::optional<LifeEventKind>(reading->kind) : std::nullopt, c.kind)
        << c.text;
  }
}

// After a word of a life event the place may come after other words, which
// are then a note; a word of a date's kind that no date follows is such a
// word of a sentence, in any language.
TEST(EventTextTest, ALifeEventsPlaceAfterTheWordsOfASentence) {
  struct Case {
    const char* text;
    std::optional<Date::Kind> kind;
    const char* place;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"overleden na een lange ziekte te Dokkum", std::nullopt, "Dokkum", "na een lange ziekte"},
      {"overleden na 1830 te Dokkum", Date::Kind::after, "Dokkum", ""},
      {"died voor zijn vader", std::nullopt, "", ""},
      {"gestorben vor Kummer in Mainz", std::nullopt, "Mainz", "vor Kummer"},
      {"born um, in the spring at Ee", std::nullopt, "", ""},
      {"born in the house of his uncle at Ee", std::nullopt, "Ee", "the house of his uncle"},
  };
  for (const Case& c : cases) {
    const auto reading = read_life_event(c.text);
    if (*c.place == '\0') {
      EXPECT_FALSE(reading) << c.text;
      continue;
    }
    ASSERT_TRUE(reading) << c.text;
    const Event& event = reading->event;
    EXPECT_EQ(event.date ? std::optional<Date::Kind>(event.date->kind) : std::nullopt, c.kind)
        << c.text;
    EXPECT_EQ(event.place, c.place) << c.text;
    EXPECT_EQ(event.note, c.note) << c.text;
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
  for (const std::string_view word : words_of(Meaning::place_name_join)) {
    const std::string text = "1898 in Ee " + std::string(word) + " Zoom";
    EXPECT_EQ(read_event_text(text).place, "Ee " + std::string(word) + " Zoom") << text;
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
