#include <algorithm>
#include <cstdint>
#include <span>
#include <tuple>

#include "people/ancestor_walk.h"
#include "people/relationship.h"
#include "people/way_branches.h"

// How RelationshipFinder finds the ways between two people: the lines of
// their two walks up that meet, the nearest whole, then the further ways
// and their count.

namespace kinlist {
namespace {

bool in_couple(const Couple& couple, PersonIndex person) {
  return couple.first == person || couple.second == person;
}

// The other one of a couple; nothing for a parent alone.
std::optional<PersonIndex> partner_in(const Couple& couple, PersonIndex person) {
  if (couple.first == person) return couple.second;
  return couple.first;
}

}  // namespace

// The ways by blood between the starts of two walks up: a's (`from_a`)
// and b's (`from_b`), each of which stops at the other one where it
// reaches them. Its storage is kept from one pair to the next.
class WaysOfTwo {
 public:
  struct Found {
    std::vector<KinTie> ties;
    std::size_t more = 0;
  };

  WaysOfTwo(const Family& family, const WayUp& way_up)
      : family_(family),
        way_up_(way_up),
        tops_set_(family.people.size()),
        last_line_(family.people.size(), 0) {}

  // The nearest ways, and with `further` the further ways too and the
  // count of those not told.
  Found between(const AncestorWalk& from_a, const AncestorWalk& from_b, bool further) {
    Found found;
    const int nearest = scan(from_a, from_b, further);
    if (nearest == std::numeric_limits<int>::max()) return found;
    nearest_branches(from_a, from_b);
    if (further) found.more = further_ways(from_a, from_b, nearest);
    for (const Branch& branch : branches_) found.ties.push_back(tie_of(from_a, from_b, branch));
    return found;
  }

 private:
  // A line up from b to a common ancestor, and the one before it to the
  // same ancestor (from 1; 0 for none).
  struct LineUp {
    Side side;
    std::uint32_t before;
  };

  // One pass over b's walk. Gives the fewest generations from a and b up
  // to one ancestor of both, with those ancestors in `nearest_tops_`; with
  // `further`, the lines up from b to each common ancestor whose child on
  // the line is no common ancestor (none where the ancestor is b) too:
  // b's walk passes there from someone who is not a's ancestor (or from b)
  // to a parent who is. Each ancestor's lines are kept together, in
  // `tops_` the ancestors in the order found.
  int scan(const AncestorWalk& from_a, const AncestorWalk& from_b, bool further) {
    const PersonIndex b = from_b.start();
    int nearest = std::numeric_limits<int>::max();
    nearest_tops_.clear();
    tops_.clear();
    lines_b_.clear();
    if (further && from_a.reaches(b)) add_line(b, {no_child, 0, no_parent});
    for (const PersonNumber person : from_b.reached()) {
      if (from_a.reaches(person)) {
        const int generations = from_a.generations(person) + from_b.generations(person);
        if (generations <= nearest) {
          if (generations < nearest) nearest_tops_.clear();
          nearest = generations;
          nearest_tops_.push_back(person);
        }
        if (person != b) continue;
      }
      if (!further) continue;
      const std::span<const PersonNumber, 2> parents = way_up_.parents(person);
      for (std::size_t side = 0; side < 2; ++side) {
        if (parents[side] == no_parent || !from_a.reaches(parents[side])) continue;
        add_line(parents[side], {person, from_b.generations(person) + 1, parents[1 - side]});
      }
    }
    for (const PersonIndex top : tops_) tops_set_.remove(top);
    return nearest;
  }

  void add_line(PersonIndex top, const Side& side) {
    if (!tops_set_.holds(top)) {
      tops_set_.add(top);
      tops_.push_back(top);
      last_line_[top] = 0;
    }
    lines_b_.push_back({side, last_line_[top]});
    last_line_[top] = static_cast<std::uint32_t>(lines_b_.size());
  }

  // The children of `top` on a shortest line up to them from the start of
  // `walk` (none where `top` is the start).
  void children_on_shortest_lines(const AncestorWalk& walk, PersonIndex top,
                                  std::vector<std::optional<PersonIndex>>& children) const {
    children.clear();
    if (top == walk.start()) children.emplace_back();
    const int up = walk.generations(top);
    walk.each_child(way_up_, top, [&](PersonIndex child) {
      if (walk.generations(child) + 1 == up) children.emplace_back(child);
    });
  }

  // Every way of the nearest generations: each pair of children of a
  // nearest common ancestor, one on a shortest line up from each of the
  // two (none where the ancestor is a or b), whatever else the lines pass.
  void nearest_branches(const AncestorWalk& from_a, const AncestorWalk& from_b) {
    branches_.clear();
    for (const PersonIndex top : nearest_tops_) {
      const int up_a = from_a.generations(top);
      const int up_b = from_b.generations(top);
      children_on_shortest_lines(from_a, top, nearest_a_);
      children_on_shortest_lines(from_b, top, nearest_b_);
      for (const auto& child_a : nearest_a_) {
        for (const auto& child_b : nearest_b_) {
          if (child_a && child_b && *child_a == *child_b) continue;
          branches_.push_back({child_a, child_b, up_a, up_b});
        }
      }
    }
    // Found once for each of a couple.
    std::sort(branches_.begin(), branches_.end(), branch_less);
    branches_.erase(std::unique(branches_.begin(), branches_.end(),
                                [](const Branch& x, const Branch& y) {
                                  return x.child_a == y.child_a && x.child_b == y.child_b;
                                }),
                    branches_.end());
  }

  // The lines from a up to `top` whose child of `top` is no ancestor of b
  // (by a line that passes neither of the two): no one below the child is
  // then either. Fewest generations first.
  void clear_sides_of_a(const AncestorWalk& from_a, const AncestorWalk& from_b, PersonIndex top) {
    side_a_.clear();
    for (const Side& line : from_a.lines_up_to(way_up_, top)) {
      if (line.child == no_child || line.child == from_a.start() || !from_b.reaches(line.child)) {
        side_a_.push_back(line);
      }
    }
  }

  // The lines of b up to `top`, fewest generations first.
  void clear_sides_of_b(PersonIndex top) {
    side_b_.clear();
    for (std::uint32_t line = last_line_[top]; line != 0; line = lines_b_[line - 1].before) {
      side_b_.push_back(lines_b_[line - 1].side);
    }
    if (side_b_.size() > 1) std::sort(side_b_.begin(), side_b_.end(), fewer_generations);
  }

  // The ways through `top` of one of `side_a_` and one of `side_b_`, and
  // those of them of the nearest generations. A pair whose two children
  // have both parents in common is counted under the lesser of the two
  // only.
  std::pair<std::size_t, std::size_t> ways_through(PersonIndex top, int nearest) {
    auto [all, at_nearest] = pairs_of(side_a_, side_b_, nearest);
    const auto with_lesser = [&](const Side& side) { return side.other < top; };
    if (std::none_of(side_a_.begin(), side_a_.end(), with_lesser) ||
        std::none_of(side_b_.begin(), side_b_.end(), with_lesser)) {
      return {all, at_nearest};
    }
    for (const auto& [sides, shared] :
         {std::pair{&side_a_, &shared_a_}, std::pair{&side_b_, &shared_b_}}) {
      shared->clear();
      for (const Side& side : *sides) {
        if (with_lesser(side)) shared->push_back(side);
      }
      std::sort(shared->begin(), shared->end(), by_other_parent);
    }
    for (auto x = shared_a_.begin(), y = shared_b_.begin();
         x != shared_a_.end() && y != shared_b_.end();) {
      if (x->other != y->other) {
        (x->other < y->other ? x : y)++;
        continue;
      }
      const PersonIndex other = x->other;
      auto x_end = x;
      auto y_end = y;
      while (x_end != shared_a_.end() && x_end->other == other) ++x_end;
      while (y_end != shared_b_.end() && y_end->other == other) ++y_end;
      const auto [twice, twice_at_nearest] = pairs_of({x, x_end}, {y, y_end}, nearest);
      all -= twice;
      at_nearest -= twice_at_nearest;
      x = x_end;
      y = y_end;
    }
    return {all, at_nearest};
  }

  // The further ways: through each common ancestor, by lines through
  // whose children no one is an ancestor of both. They are counted, and
  // the first of each relationship (a pair of generations) offered, the
  // nearest told; the ways are never listed. Gives the count of those not
  // told.
  std::size_t further_ways(const AncestorWalk& from_a, const AncestorWalk& from_b, int nearest) {
    std::size_t all = 0;
    std::size_t at_nearest = 0;
    told_.clear();
    for (const PersonIndex top : tops_) {
      clear_sides_of_a(from_a, from_b, top);
      if (side_a_.empty()) continue;
      clear_sides_of_b(top);
      const auto [through, through_at_nearest] = ways_through(top, nearest);
      all += through;
      at_nearest += through_at_nearest;
      // The first of each number of generations, on each side.
      for (auto x = side_a_.begin(); x != side_a_.end(); ++x) {
        if (x != side_a_.begin() && x->generations == (x - 1)->generations) continue;
        for (auto y = side_b_.begin(); y != side_b_.end(); ++y) {
          if (y != side_b_.begin() && y->generations == (y - 1)->generations) continue;
          if (x->generations + y->generations == nearest) continue;
          offer(told_, {x->child_on_line(), y->child_on_line(), x->generations, y->generations});
        }
      }
    }
    branches_.insert(branches_.end(), told_.begin(), told_.end());
    return all - at_nearest - told_.size();
  }

  // The tie of a way: its ancestors and its lines down.
  KinTie tie_of(const AncestorWalk& from_a, const AncestorWalk& from_b,
                const Branch& branch) const {
    KinTie tie;
    if (!branch.child_a) {
      tie.ancestors = {from_a.start()};
    } else if (!branch.child_b) {
      tie.ancestors = {from_b.start()};
    } else {
      const Couple& of_a = *parents_of(family_, *branch.child_a);
      const Couple& of_b = *parents_of(family_, *branch.child_b);
      for (const std::optional<PersonIndex> parent : {std::optional(of_a.first), of_a.second}) {
        if (parent && in_couple(of_b, *parent)) tie.ancestors.push_back(*parent);
      }
      tie.half = &of_a != &of_b && tie.ancestors.size() == 1 && of_a.second && of_b.second;
    }
    if (branch.child_a) tie.line_a = from_a.line_down_from(*branch.child_a);
    if (branch.child_b) tie.line_b = from_b.line_down_from(*branch.child_b);
    return tie;
  }

  const Family& family_;
  const WayUp& way_up_;
  PeopleSet tops_set_;
  std::vector<std::uint32_t> last_line_;  // into lines_b_, from 1, of each of `tops_`
  std::vector<PersonIndex> nearest_tops_;
  std::vector<PersonIndex> tops_;  // those of the clear lines of b
  std::vector<Branch> branches_;
  std::vector<Branch> told_;
  std::vector<std::optional<PersonIndex>> nearest_a_;
  std::vector<std::optional<PersonIndex>> nearest_b_;
  std::vector<LineUp> lines_b_;
  std::vector<Side> side_a_;
  std::vector<Side> side_b_;
  std::vector<Side> shared_a_;
  std::vector<Side> shared_b_;
};

RelationshipFinder::RelationshipFinder(const Family& family, PersonIndex a)
    : family_(family), a_(a), way_up_(std::make_unique<WayUp>(family)) {
  for (int walk = 0; walk < 3; ++walk) walks_.emplace_back(family.people.size());
  walks_[0].from(*way_up_, a);
  for (const CoupleIndex couple : family.people[a].partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family.couples[couple], a);
    if (!spouse) continue;
    walks_.emplace_back(family.people.size());
    walks_.back().from(*way_up_, *spouse);
  }
  ways_ = std::make_unique<WaysOfTwo>(family, *way_up_);
}

RelationshipFinder::~RelationshipFinder() = default;

std::vector<KinTie> RelationshipFinder::nearest_ties(const AncestorWalk& from_a, PersonIndex b) {
  walks_[1].from(*way_up_, b);
  return ways_->between(from_a, walks_[1], false).ties;
}

std::optional<MarriageLink> RelationshipFinder::marriage_of(PersonIndex b, bool related) {
  const Person& person_a = family_.people[a_];
  for (const CoupleIndex couple : person_a.partner_in) {
    if (partner_in(family_.couples[couple], a_) == b) {
      return MarriageLink{MarriageLink::Kind::spouse, couple, b, {}};
    }
  }
  if (related) return std::nullopt;

  std::optional<MarriageLink> nearest;
  auto consider = [&](MarriageLink::Kind kind, CoupleIndex couple, PersonIndex spouse,
                      std::vector<KinTie> ties) {
    if (ties.empty()) return;
    if (nearest && nearest->tie.generations() <= ties.front().generations()) return;
    nearest = MarriageLink{kind, couple, spouse, std::move(ties.front())};
  };
  // The spouses' walks stand in the order of a's couples; b's walk is
  // b's still, and passes no one it stops at, as no tie joins a and b.
  std::size_t walk = 3;
  for (const CoupleIndex couple : person_a.partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family_.couples[couple], a_);
    if (!spouse) continue;
    const AncestorWalk& from_spouse = walks_[walk++];
    if (*spouse != b) {
      consider(MarriageLink::Kind::spouses_relative, couple, *spouse,
               ways_->between(from_spouse, walks_[1], false).ties);
    }
  }
  for (const CoupleIndex couple : family_.people[b].partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family_.couples[couple], b);
    if (!spouse || *spouse == a_) continue;
    consider(MarriageLink::Kind::relatives_spouse, couple, *spouse,
             nearest_ties(walks_[0], *spouse));
  }
  return nearest;
}

Relationship RelationshipFinder::relationship_of(PersonIndex b) {
  Relationship relation{a_, b, {}, 0, std::nullopt};
  if (b == a_) return relation;
  // Each walk stops at the other one: whoever is an ancestor of b only
  // through a is a's ancestor first, and b a's descendant.
  const AncestorWalk* from_a = &walks_[0];
  if (walks_[0].reaches(b)) {
    walks_[2].from(*way_up_, a_, b);
    from_a = &walks_[2];
  }
  walks_[1].from(*way_up_, b, a_);
  WaysOfTwo::Found ways = ways_->between(*from_a, walks_[1], true);
  relation.ties = std::move(ways.ties);
  relation.more_ways = ways.more;
  relation.marriage = marriage_of(b, !relation.ties.empty());
  return relation;
}

}  // namespace kinlist
