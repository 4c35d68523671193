#include "people/ancestor_walk.h"

namespace kinlist {
WayUp::WayUp(const Family& family)
    : parents_(2 * family.people.size(), no_parent), first_child_(family.people.size() + 1, 0) {
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Couple* couple = parents_of(family, person);
    if (couple == nullptr) continue;
    parents_[2 * person] = person_number(couple->first);
    if (couple->second && *couple->second != couple->first) {
      parents_[2 * person + 1] = person_number(*couple->second);
    }
  }
  for (const PersonNumber parent : parents_) {
    if (parent != no_parent) ++first_child_[parent + 1];
  }
  for (std::size_t person = 0; person < family.people.size(); ++person) {
    first_child_[person + 1] += first_child_[person];
  }
  children_.resize(first_child_.back());
  std::vector<PersonNumber> next(first_child_.begin(), first_child_.end() - 1);
  for (std::size_t at = 0; at < parents_.size(); ++at) {
    if (parents_[at] != no_parent) children_[next[parents_[at]]++] = person_number(at / 2);
  }
}

}  // namespace kinlist
