#include "charts/chart_ties.h"

namespace kinlist {

ChartTies::ChartTies(const Family& family)
    : parents_(family.people.size()), partners_(family.couples.size()) {
  for (CoupleIndex couple = 0; couple < family.couples.size(); ++couple) {
    const Couple& of = family.couples[couple];
    partners_[couple] = {of.first, of.second.value_or(no_one)};
  }
  couples_start_.reserve(family.people.size() + 1);
  couples_start_.push_back(0);
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Person& who = family.people[person];
    if (!who.child_of.empty()) parents_[person] = partners_[who.child_of.front()];
    couples_.insert(couples_.end(), who.partner_in.begin(), who.partner_in.end());
    couples_start_.push_back(couples_.size());
  }
  children_start_.reserve(family.couples.size() + 1);
  children_start_.push_back(0);
  for (const Couple& couple : family.couples) {
    children_.insert(children_.end(), couple.children.begin(), couple.children.end());
    children_start_.push_back(children_.size());
  }
}

}  // namespace kinlist
