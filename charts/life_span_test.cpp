#include "charts/life_span.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinlist {
namespace {

Event on(Date::Kind kind, DatePoint point, DatePoint last = {}) {
  Event event;
  event.date = Date{kind, point, last};
  return event;
}
Event in(std::int32_t year) { return on(Date::Kind::exact, {year, 0, 0}); }

TEST(LifeSpanTest, TheYearsOfALifeAsABoxShowsThem) {
  struct Case {
    const char* label;
    std::optional<Event> birth, death, baptism, burial;
    const char* span;
  };
  const std::vector<Case> cases = {
      {"both years", in(1898), on(Date::Kind::exact, {1969, 2, 2}), {}, {}, "1898-1969"},
      {"born only", in(1924), {}, {}, {}, "b. 1924"},
      {"died only", {}, in(1843), {}, {}, "d. 1843"},
      {"nothing known", {}, {}, {}, {}, ""},
      {"a date without a year given is no year", Event{}, {}, {}, {}, ""},
      {"a baptism and a burial stand in", {}, {}, in(1779), in(1844), "bp. 1779-bur. 1844"},
      {"a baptism alone", {}, {}, in(1779), {}, "bp. 1779"},
      {"a burial alone", {}, {}, {}, in(1844), "bur. 1844"},
      {"the birth before the baptism", in(1779), {}, in(1780), {}, "b. 1779"},
      {"about", on(Date::Kind::about, {1805, 0, 0}), in(1850), {}, {}, "c. 1805-1850"},
      {"before and after",
       on(Date::Kind::before, {1805, 0, 0}),
       on(Date::Kind::after, {1850, 0, 0}),
       {},
       {},
       "bef. 1805-aft. 1850"},
      {"between", on(Date::Kind::between, {1840, 0, 0}, {1845, 0, 0}), {}, {}, {}, "b. 1840/1845"},
  };
  for (const Case& c : cases) {
    Person person;
    person.birth = c.birth;
    person.death = c.death;
    person.baptism = c.baptism;
    person.burial = c.burial;
    EXPECT_EQ(life_span_text(person, Language::english), c.span) << c.label;
  }
}

TEST(LifeSpanTest, DatesAndMarriagesInWords) {
  const struct {
    const char* label;
    std::optional<Event> marriage;
    const char* words;
  } cases[] = {
      {"a day", on(Date::Kind::exact, {1923, 6, 2}), "2 June 1923"},
      {"a month", on(Date::Kind::exact, {1898, 3, 0}), "March 1898"},
      {"about a year", on(Date::Kind::about, {1805, 0, 0}), "about 1805"},
      {"between two days", on(Date::Kind::between, {1840, 1, 1}, {1845, 12, 31}),
       "between 1 January 1840 and 31 December 1845"},
      {"before, after", on(Date::Kind::after, {1830, 5, 0}), "after May 1830"},
      {"no marriage known", std::nullopt, ""},
      {"a place and a note",
       Event{on(Date::Kind::exact, {1923, 6, 2}).date, "Groningen", "civil", {}},
       "2 June 1923 in Groningen; civil"},
      {"a place alone", Event{std::nullopt, "Ee", "", {}}, "in Ee"},
      {"a note alone", Event{std::nullopt, "", "no record found yet", {}}, "no record found yet"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(marriage_text(c.marriage, Language::english), c.words) << c.label;
}

// Each language writes its own words, its months and its form of a day.
TEST(LifeSpanTest, InTheLanguageOfTheCharts) {
  Person person;
  person.birth = on(Date::Kind::about, {1805, 0, 0});
  person.burial = in(1844);
  Person baptised;
  baptised.baptism = in(1779);
  const Event wedding{on(Date::Kind::exact, {1866, 5, 12}).date, "Ronse", "", {}};
  const struct {
    Language language;
    const char* span;
    const char* baptism;
    const char* marriage;
    const char* first_day;
    const char* between;
  } cases[] = {
      {Language::english, "c. 1805-bur. 1844", "bp. 1779", "12 May 1866 in Ronse", "1 January 1820",
       "between 3 March 1840 and 1845"},
      {Language::dutch, "ca. 1805-begr. 1844", "ged. 1779", "12 mei 1866 te Ronse",
       "1 januari 1820", "tussen 3 maart 1840 en 1845"},
      {Language::french, "vers 1805-inh. 1844", "bapt. 1779", "12 mai 1866 à Ronse",
       "1er janvier 1820", "entre 3 mars 1840 et 1845"},
      {Language::german, "um 1805-begr. 1844", "get. 1779", "12. Mai 1866 in Ronse",
       "1. Januar 1820", "zwischen 3. März 1840 und 1845"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(life_span_text(person, c.language), c.span);
    EXPECT_EQ(life_span_text(baptised, c.language), c.baptism);
    EXPECT_EQ(marriage_text(wedding, c.language), c.marriage);
    EXPECT_EQ(date_in_words({Date::Kind::exact, {1820, 1, 1}, {}}, c.language), c.first_day);
    EXPECT_EQ(date_in_words({Date::Kind::between, {1840, 3, 3}, {1845, 0, 0}}, c.language),
              c.between);
  }
}

}  // namespace
}  // namespace kinlist
