#include "charts/chart_ties.h"

#include <gtest/gtest.h>

#include <vector>

#include "family_sketch.h"

namespace kinlist {
namespace {

std::vector<std::size_t> listed(std::span<const std::size_t> numbers) {
  return {numbers.begin(), numbers.end()};
}

TEST(ChartTiesTest, TheModelsTiesAsTheChartsFollowThem) {
  // Geesje is a child of two couples: her own page's first.
  const testing::FamilySketch sketch(
      {"Jacob+Maaike: Geesje Trijntje", "Geesje+Douwe: Anna", "Geesje: Piet", "Wim+Els: Geesje"});
  const Family& family = sketch.family();
  const ChartTies ties(family);
  const PersonIndex none = ChartTies::no_one;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Person& who = family.people[person];
    SCOPED_TRACE(who.name.whole);
    const Couple* parents = who.child_of.empty() ? nullptr : &family.couples[who.child_of.front()];
    EXPECT_EQ(ties.first_parent(person), parents ? parents->first : none);
    EXPECT_EQ(ties.second_parent(person), parents ? parents->second.value_or(none) : none);
    EXPECT_EQ(listed(ties.couples_of(person)), who.partner_in);
  }
  for (CoupleIndex couple = 0; couple < family.couples.size(); ++couple) {
    const Couple& of = family.couples[couple];
    EXPECT_EQ(listed(ties.children(couple)), of.children);
    EXPECT_EQ(ties.has_second(couple), of.second.has_value());
    EXPECT_EQ(ties.partner_in(couple, of.first), of.second.value_or(none));
    if (of.second) {
      EXPECT_EQ(ties.partner_in(couple, *of.second), of.first);
    }
  }
  EXPECT_EQ(ties.first_parent(sketch["Geesje"]), sketch["Jacob"]);
  EXPECT_EQ(ties.couples_of(sketch["Geesje"]).size(), 2u);
}

}  // namespace
}  // namespace kinlist
