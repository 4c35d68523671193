#pragma once

// A made-up family for the tests of the family wall: pages of three
// founding lines over generations, with people who married in (some with
// their own parents, without pages), marriages of cousins (also of cousins
// once removed, a generation apart), remarriages with half-siblings, and a
// line that never marries into the others. Every person has a name of
// their own. The same seed gives the same pages, whatever the compiler: no
// expression draws two random numbers.

#include <cstdint>
#include <string>
#include <vector>

namespace kinlist::testing {

struct MadeUpPage {
  std::string name;
  std::string bytes;
};

// Pages for about `people` people (those without a page included), in
// name order.
std::vector<MadeUpPage> made_up_family(int people, std::uint64_t seed);

}  // namespace kinlist::testing
