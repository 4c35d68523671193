#pragma once

#include <optional>

#include "people/family.h"

// The roles of a couple's partners as husband and wife, which GEDCOM
// writes as HUSB and WIFE: by the sex that the pages state of either
// partner, else in the pages' order.

namespace kinlist {

struct CoupleRoles {
  std::optional<PersonIndex> husband;
  std::optional<PersonIndex> wife;
  // The pages state the sex of neither partner of a couple of two, so the
  // roles follow the pages' order alone: the first is the husband.
  bool by_order = false;
};

// A couple's roles: the man the husband and the woman the wife, where the
// sex of either partner is known (of a couple of two men or two women,
// the pages' order); of a couple of two whose sexes are not known, the
// first the husband and the second the wife; a parent alone the wife
// where she is a woman, else the husband.
CoupleRoles roles_of(const Family& family, const Couple& couple);

}  // namespace kinlist
