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
    EXPECT_EQ(life_span_text(person), c.span) << c.label;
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
  for (const auto& c : cases) EXPECT_EQ(marriage_text(c.marriage), c.words) << c.label;
}

}  // namespace
}  // namespace kinlist
