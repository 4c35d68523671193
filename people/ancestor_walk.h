#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "people/family.h"

// The walks up through a family's ancestors by which the relationships are
// found, and the way up that they read.

namespace kinlist {

// The tables of the walks number people in 32 bits, so that they take
// half the room in the processor's caches: the people model holds far
// fewer people than that counts.
using PersonNumber = std::uint32_t;

inline PersonNumber person_number(PersonIndex person) { return static_cast<PersonNumber>(person); }

// Where a person has no parent (of two) in the table of the walks.
constexpr PersonNumber no_parent = std::numeric_limits<PersonNumber>::max();
// Where a line up has no child of the ancestor: the ancestor is its start.
constexpr PersonNumber no_child = std::numeric_limits<PersonNumber>::max();

// The couple whose child a person is, as the way up takes it.
inline const Couple* parents_of(const Family& family, PersonIndex person) {
  const Person& who = family.people[person];
  return who.child_of.empty() ? nullptr : &family.couples[who.child_of.front()];
}

// The way up of every person, as the walks read it: their two parents
// side by side, and the way down that it gives, the children who have a
// person as parent, each person's in one run.
class WayUp {
 public:
  explicit WayUp(const Family& family);

  // The father (or the one parent) first, then the mother; `no_parent` for
  // none.
  std::span<const PersonNumber, 2> parents(PersonIndex person) const {
    return std::span<const PersonNumber, 2>(&parents_[2 * person], 2);
  }
  std::span<const PersonNumber> children(PersonIndex person) const {
    return std::span<const PersonNumber>(children_).subspan(
        first_child_[person], first_child_[person + 1] - first_child_[person]);
  }

 private:
  std::vector<PersonNumber> parents_;
  std::vector<PersonNumber> first_child_;  // into children_, a person's and the next person's
  std::vector<PersonNumber> children_;
};

// A set of the family's people, a bit a person, so that asking whether
// someone is in it reads little.
class PeopleSet {
 public:
  explicit PeopleSet(std::size_t people) : bits_((people + 63) / 64, 0) {}

  bool holds(PersonIndex person) const { return ((bits_[person / 64] >> (person % 64)) & 1U) != 0; }
  void add(PersonIndex person) { bits_[person / 64] |= std::uint64_t{1} << (person % 64); }
  void remove(PersonIndex person) { bits_[person / 64] &= ~(std::uint64_t{1} << (person % 64)); }

 private:
  std::vector<std::uint64_t> bits_;
};

// A line up from a or b to a common ancestor: the ancestor's child on it
// (`no_child` where the ancestor is a or b: the one line of no generations
// up), the generations up, and the child's other parent (`no_parent` for
// none). Small, as a walk of a keeps one for each child of an ancestor.
struct Side {
  PersonNumber child = 0;
  int generations = 0;
  PersonNumber other = no_parent;

  std::optional<PersonIndex> child_on_line() const {
    if (child == no_child) return std::nullopt;
    return child;
  }
};

inline bool fewer_generations(const Side& x, const Side& y) {
  return std::tie(x.generations, x.child) < std::tie(y.generations, y.child);
}

// One walk up from a person through every ancestor, breadth first, so that
// each is reached first by a shortest line. A person where the walk is to
// stop is reached but not walked past. Its storage is kept for the next
// walk, so that a walk costs what it reaches, not the family's size.
class AncestorWalk {
 public:
  explicit AncestorWalk(std::size_t people)
      : reached_set_(people), places_(people), lines_at_(people) {}

  void from(const WayUp& way_up, PersonIndex start,
            std::optional<PersonIndex> stop = std::nullopt) {
    for (const PersonNumber person : reached_) reached_set_.remove(person);
    reached_.clear();
    lines_.clear();
    if (++round_ == 0) {
      std::fill(lines_at_.begin(), lines_at_.end(), LinesAt{});
      round_ = 1;
    }
    stop_ = stop ? person_number(*stop) : no_parent;
    reach(person_number(start), 0, person_number(start));
    for (std::size_t next = 0; next < reached_.size(); ++next) {
      const PersonNumber person = reached_[next];
      if (person == stop_) continue;
      const int generations = places_[person].generations + 1;
      for (const PersonNumber parent : way_up.parents(person)) {
        if (parent == no_parent || reaches(parent)) continue;
        reach(parent, generations, person);
      }
    }
  }

  PersonIndex start() const { return reached_.front(); }
  bool reaches(PersonIndex person) const { return reached_set_.holds(person); }
  int generations(PersonIndex person) const { return places_[person].generations; }
  // Everyone reached, the start first, then by generations.
  const std::vector<PersonNumber>& reached() const { return reached_; }

  // Each child of a reached person through whom the walk came to them: the
  // children it walked past, up to their parents.
  template <typename Visit>
  void each_child(const WayUp& way_up, PersonIndex person, Visit visit) const {
    for (const PersonNumber child : way_up.children(person)) {
      if (child != stop_ && reaches(child)) visit(child);
    }
  }

  // The lines from the start up to a reached person through each child
  // that the walk came by, fewest generations first: no child where the
  // person is the start. Made when first asked for and kept until the
  // next walk, as one walk of a serves the relationships of everyone.
  std::span<const Side> lines_up_to(const WayUp& way_up, PersonIndex top) const {
    LinesAt& at = lines_at_[top];
    if (at.round != round_) {
      at = {round_, static_cast<std::uint32_t>(lines_.size()), 0};
      if (top == start()) lines_.push_back({no_child, 0, no_parent});
      each_child(way_up, top, [&](PersonNumber child) {
        const std::span<const PersonNumber, 2> parents = way_up.parents(child);
        lines_.push_back(
            {child, generations(child) + 1, parents[0] == top ? parents[1] : parents[0]});
      });
      at.count = static_cast<std::uint32_t>(lines_.size()) - at.begin;
      std::sort(lines_.begin() + static_cast<std::ptrdiff_t>(at.begin), lines_.end(),
                fewer_generations);
    }
    return std::span<const Side>(lines_).subspan(at.begin, at.count);
  }

  // The shortest line from a reached person down to the start.
  std::vector<PersonIndex> line_down_from(PersonIndex person) const {
    std::vector<PersonIndex> line;
    line.reserve(static_cast<std::size_t>(generations(person)) + 1);
    line.push_back(person);
    while (line.back() != start()) line.push_back(places_[line.back()].toward);
    return line;
  }

 private:
  void reach(PersonNumber person, int generations, PersonNumber toward) {
    reached_set_.add(person);
    places_[person] = {generations, toward};
    reached_.push_back(person);
  }

  struct Place {
    int generations = 0;
    PersonNumber toward = 0;  // the child through whom first reached
  };
  // Where a person's lines stand in lines_, made in the walk `round`
  // (two a person at most, so that 32 bits hold their place).
  struct LinesAt {
    std::uint32_t round = 0;
    std::uint32_t begin = 0;
    std::uint32_t count = 0;
  };

  PeopleSet reached_set_;
  std::vector<Place> places_;
  std::vector<PersonNumber> reached_;
  PersonNumber stop_ = no_parent;
  std::uint32_t round_ = 0;
  mutable std::vector<LinesAt> lines_at_;
  mutable std::vector<Side> lines_;
};

}  // namespace kinlist
