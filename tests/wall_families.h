#pragma once

// Small families for the tests of the family wall, each with the ties that
// make a wall hard to draw: people who married in with their own parents,
// a parent alone, cousins who married (of one generation and a generation
// apart), a remarriage with half-siblings on both sides.

#include <set>
#include <string>
#include <vector>

#include "people/family.h"

namespace kinlist::testing {

struct WallFamily {
  const char* label;
  std::vector<std::string> names;
  // Each couple written "A+B: C D" (partners, then children), "A: C" (a
  // parent alone) or "A+B" (no children).
  std::vector<std::string> couples;
  bool tree;  // no tie closes a loop, so no line need cross another
  // Those whose line from their parents spans more than a row: they stand
  // beside a partner of a younger generation.
  std::set<std::string> lower;
};

const std::vector<WallFamily>& wall_families();

// The family of the people model: each person with a page of their name.
Family family_of(const std::vector<std::string>& names, const std::vector<std::string>& couples);

}  // namespace kinlist::testing
