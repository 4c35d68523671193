#include "people/living.h"

#include <optional>

namespace kinlist {
namespace {

std::optional<std::int32_t> year_of(const std::optional<Event>& event) {
  if (!event || !event->date) return std::nullopt;
  return event->date->kind == Date::Kind::between ? event->date->last.year
                                                  : event->date->point.year;
}

std::optional<std::int32_t> born_in(const Person& person) {
  if (auto year = year_of(person.birth)) return year;
  return year_of(person.baptism);
}

}  // namespace

std::vector<bool> may_be_living(const Family& family, std::int32_t current_year) {
  constexpr std::int32_t lifetime = 110;
  std::vector<bool> living(family.people.size(), false);
  for (std::size_t i = 0; i < family.people.size(); ++i) {
    const Person& person = family.people[i];
    if (person.death || person.burial) continue;
    if (auto year = born_in(person)) {
      living[i] = *year > current_year - lifetime;
      continue;
    }
    // The latest year they can have been born by what their relatives give.
    std::optional<std::int32_t> latest;
    auto consider = [&](std::optional<std::int32_t> year) {
      if (year && (!latest || *year > *latest)) latest = year;
    };
    for (const CoupleIndex couple : person.child_of) {
      const Couple& parents = family.couples[couple];
      // A child is born at most 50 years after a parent.
      for (const std::optional<PersonIndex> parent :
           {std::optional<PersonIndex>(parents.first), parents.second}) {
        if (!parent) continue;
        if (auto year = born_in(family.people[*parent])) consider(*year + 50);
      }
    }
    for (const CoupleIndex couple : person.partner_in) {
      const Couple& partners = family.couples[couple];
      for (const std::optional<PersonIndex> partner :
           {std::optional<PersonIndex>(partners.first), partners.second}) {
        if (!partner || *partner == i) continue;
        if (auto year = born_in(family.people[*partner])) consider(*year + 20);
      }
      for (const PersonIndex child : partners.children) {
        if (auto year = born_in(family.people[child])) consider(*year - 15);
      }
    }
    living[i] = !latest || *latest > current_year - lifetime;
  }
  return living;
}

}  // namespace kinlist
