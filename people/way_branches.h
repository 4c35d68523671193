#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "people/ancestor_walk.h"
#include "people/relationship.h"

// Where two lines up meet, and the order in which the ways between two
// people are told: the nearest first, then at most `further_ways_told`
// further relationships.

namespace kinlist {

// Where two lines up meet: the child of the ancestors on a's line and on
// b's, nothing where a (or b) is the ancestor.
struct Branch {
  std::optional<PersonIndex> child_a;
  std::optional<PersonIndex> child_b;
  int generations_a = 0;
  int generations_b = 0;

  int generations() const { return generations_a + generations_b; }
};

// The nearer relationship first: the fewest generations in all, then the
// fewest from a.
inline bool nearer_relationship(const Branch& x, const Branch& y) {
  if (x.generations() != y.generations()) return x.generations() < y.generations();
  return x.generations_a < y.generations_a;
}

// The nearer relationship first; a way of the same by its children.
inline bool branch_less(const Branch& x, const Branch& y) {
  if (nearer_relationship(x, y)) return true;
  if (nearer_relationship(y, x)) return false;
  return std::tie(x.child_a, x.child_b) < std::tie(y.child_a, y.child_b);
}

inline bool by_other_parent(const Side& x, const Side& y) {
  return std::tie(x.other, x.generations, x.child) < std::tie(y.other, y.generations, y.child);
}

// The pairs of one of `x` and one of `y`, each sorted by generations, and
// of them those that come to `total` generations.
inline std::pair<std::size_t, std::size_t> pairs_of(std::span<const Side> x,
                                                    std::span<const Side> y, int total) {
  std::size_t of_total = 0;
  std::size_t y_end = y.size();
  for (std::size_t at = 0; at < x.size();) {
    std::size_t x_end = at;
    while (x_end < x.size() && x[x_end].generations == x[at].generations) ++x_end;
    const int wanted = total - x[at].generations;
    while (y_end > 0 && y[y_end - 1].generations > wanted) --y_end;
    std::size_t y_begin = y_end;
    while (y_begin > 0 && y[y_begin - 1].generations == wanted) --y_begin;
    of_total += (x_end - at) * (y_end - y_begin);
    at = x_end;
  }
  return {x.size() * y.size(), of_total};
}

// Takes the way into `told` where it is a relationship (a pair of
// generations) that `told` lacks and among the nearest of them, or the
// first of its relationship.
inline void offer(std::vector<Branch>& told, const Branch& way) {
  if (told.size() == further_ways_told && nearer_relationship(told.back(), way)) return;
  const auto same = std::find_if(told.begin(), told.end(), [&](const Branch& known) {
    return known.generations_a == way.generations_a && known.generations_b == way.generations_b;
  });
  if (same != told.end()) {
    if (branch_less(way, *same)) *same = way;
    return;
  }
  told.insert(std::upper_bound(told.begin(), told.end(), way, branch_less), way);
  if (told.size() > further_ways_told) told.pop_back();
}

}  // namespace kinlist
