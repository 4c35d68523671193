#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "people/family.h"

namespace kinlist {

// The ties of a family that its charts follow, made once for the folder and
// held close together: each person's parents as the pedigree follows them,
// the couples each person is a partner in, and each couple's partners and
// children. The charts walk up six generations and down three from every
// person; in a large family (tens of thousands of people) the model's
// records of those people lie far apart in memory, and reading the ties
// from them took most of the charts' time.
class ChartTies {
 public:
  static constexpr PersonIndex no_one = static_cast<PersonIndex>(-1);

  explicit ChartTies(const Family& family);

  // The parents of the couple the person is a child of first (the one
  // their own page names), the first of the couple first; no_one for each
  // that is not there.
  PersonIndex first_parent(PersonIndex person) const { return parents_[person].first; }
  PersonIndex second_parent(PersonIndex person) const { return parents_[person].second; }
  // The couples in which the person is a partner or a parent, in the
  // model's order.
  std::span<const CoupleIndex> couples_of(PersonIndex person) const {
    return {couples_.data() + couples_start_[person],
            couples_start_[person + 1] - couples_start_[person]};
  }
  // The partner of `person` in a couple, no_one for a parent alone; and the
  // couple's children.
  PersonIndex partner_in(CoupleIndex couple, PersonIndex person) const {
    const Partners& partners = partners_[couple];
    return partners.first == person ? partners.second : partners.first;
  }
  bool has_second(CoupleIndex couple) const { return partners_[couple].second != no_one; }
  std::span<const PersonIndex> children(CoupleIndex couple) const {
    return {children_.data() + children_start_[couple],
            children_start_[couple + 1] - children_start_[couple]};
  }

 private:
  struct Partners {
    PersonIndex first = no_one;
    PersonIndex second = no_one;
  };

  std::vector<Partners> parents_;
  std::vector<std::size_t> couples_start_;
  std::vector<CoupleIndex> couples_;
  std::vector<Partners> partners_;
  std::vector<std::size_t> children_start_;
  std::vector<PersonIndex> children_;
};

}  // namespace kinlist
