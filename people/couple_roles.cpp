#include "people/couple_roles.h"

namespace kinlist {

CoupleRoles roles_of(const Family& family, const Couple& couple) {
  const std::optional<Sex> first = family.people[couple.first].sex;
  if (!couple.second) {
    if (first == Sex::female) return {std::nullopt, couple.first, false};
    return {couple.first, std::nullopt, false};
  }
  const std::optional<Sex> second = family.people[*couple.second].sex;
  const bool in_order = first == Sex::male || second == Sex::female;
  const bool turned = first == Sex::female || second == Sex::male;
  if (turned && !in_order) return {*couple.second, couple.first, false};
  return {couple.first, *couple.second, !first && !second};
}

}  // namespace kinlist
