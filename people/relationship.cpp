#include "people/relationship.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>

#include "pages/page_list.h"

namespace kinlist {
namespace {

// Where a person has no parent (of two) in the table of the walks.
constexpr PersonIndex no_parent = std::numeric_limits<PersonIndex>::max();

// The couple whose child a person is, as the way up takes it.
const Couple* parents_of(const Family& family, PersonIndex person) {
  const Person& who = family.people[person];
  return who.child_of.empty() ? nullptr : &family.couples[who.child_of.front()];
}

bool in_couple(const Couple& couple, PersonIndex person) {
  return couple.first == person || couple.second == person;
}

// The other one of a couple; nothing for a parent alone.
std::optional<PersonIndex> partner_in(const Couple& couple, PersonIndex person) {
  if (couple.first == person) return couple.second;
  return couple.first;
}

// The parents of the way up of every person, two a person.
std::vector<PersonIndex> parents_table(const Family& family) {
  std::vector<PersonIndex> parents(2 * family.people.size(), no_parent);
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Couple* couple = parents_of(family, person);
    if (couple == nullptr) continue;
    parents[2 * person] = couple->first;
    if (couple->second && *couple->second != couple->first) {
      parents[2 * person + 1] = *couple->second;
    }
  }
  return parents;
}

}  // namespace

// One walk up from a person through every ancestor, breadth first, so that
// each is reached first by a shortest line. It keeps, for each ancestor,
// the children through whom lines come up to them. A person where the walk
// is to stop is reached but not walked past. Its storage is kept for the
// next walk, so that a walk costs what it reaches, not the family's size.
class AncestorWalk {
 public:
  explicit AncestorWalk(std::size_t people)
      : round_of_(people, 0),
        generations_(people, 0),
        toward_(people, 0),
        first_child_(people, 0) {}

  void from(const std::vector<PersonIndex>& parents, PersonIndex start,
            std::optional<PersonIndex> stop = std::nullopt) {
    if (++round_ == 0) {
      std::fill(round_of_.begin(), round_of_.end(), 0);
      round_ = 1;
    }
    reached_.clear();
    links_.clear();
    reach(start, 0, start);
    for (std::size_t next = 0; next < reached_.size(); ++next) {
      const PersonIndex person = reached_[next];
      if (person == stop) continue;
      for (const PersonIndex parent : {parents[2 * person], parents[2 * person + 1]}) {
        if (parent != no_parent) add_parent(parent, person);
      }
    }
  }

  PersonIndex start() const { return reached_.front(); }
  bool reaches(PersonIndex person) const { return round_of_[person] == round_; }
  int generations(PersonIndex person) const { return generations_[person]; }
  // Everyone reached, the start first, then by generations.
  const std::vector<PersonIndex>& reached() const { return reached_; }

  // Each child of a reached person through whom the walk came to them.
  template <typename Visit>
  void each_child(PersonIndex person, Visit visit) const {
    for (std::size_t link = first_child_[person]; link != 0; link = links_[link - 1].next) {
      visit(links_[link - 1].child);
    }
  }

  // The shortest line from a reached person down to the start.
  std::vector<PersonIndex> line_down_from(PersonIndex person) const {
    std::vector<PersonIndex> line{person};
    while (line.back() != start()) line.push_back(toward_[line.back()]);
    return line;
  }

 private:
  void reach(PersonIndex person, int generations, PersonIndex toward) {
    round_of_[person] = round_;
    generations_[person] = generations;
    toward_[person] = toward;
    first_child_[person] = 0;
    reached_.push_back(person);
  }

  void add_parent(PersonIndex parent, PersonIndex child) {
    if (!reaches(parent)) reach(parent, generations_[child] + 1, child);
    links_.push_back({child, first_child_[parent]});
    first_child_[parent] = links_.size();
  }

  struct ChildLink {
    PersonIndex child;
    std::size_t next;  // the parent's next link, from 1; 0 for none
  };

  std::uint32_t round_ = 0;
  std::vector<std::uint32_t> round_of_;  // the walk that last reached each person
  std::vector<int> generations_;
  std::vector<PersonIndex> toward_;       // the child through whom first reached
  std::vector<std::size_t> first_child_;  // into links_, from 1; 0 for none
  std::vector<ChildLink> links_;
  std::vector<PersonIndex> reached_;
};

namespace {

// Where two lines up meet: the child of the ancestors on a's line and on
// b's, nothing where a (or b) is the ancestor.
struct Branch {
  std::optional<PersonIndex> child_a;
  std::optional<PersonIndex> child_b;
  int generations_a = 0;
  int generations_b = 0;

  int generations() const { return generations_a + generations_b; }
};

// The nearest first, then the nearer to a; a way by its children.
bool branch_less(const Branch& x, const Branch& y) {
  if (x.generations() != y.generations()) return x.generations() < y.generations();
  if (x.generations_a != y.generations_a) return x.generations_a < y.generations_a;
  if (x.child_a != y.child_a) return x.child_a < y.child_a;
  return x.child_b < y.child_b;
}

// Every way of the nearest generations: each pair of children of a common
// ancestor, one on a shortest line up from each of the two (none where the
// ancestor is a or b), whatever else the lines pass.
std::vector<Branch> nearest_branches(const AncestorWalk& from_a, const AncestorWalk& from_b,
                                     int nearest) {
  std::vector<Branch> branches;
  std::vector<std::optional<PersonIndex>> side_a;
  std::vector<std::optional<PersonIndex>> side_b;
  for (const PersonIndex top : from_b.reached()) {
    if (!from_a.reaches(top)) continue;
    const int up_a = from_a.generations(top);
    const int up_b = from_b.generations(top);
    if (up_a + up_b != nearest) continue;
    for (const auto& [walk, up, side] :
         {std::tuple{&from_a, up_a, &side_a}, std::tuple{&from_b, up_b, &side_b}}) {
      side->clear();
      if (top == walk->start()) side->emplace_back();
      walk->each_child(top, [&](PersonIndex child) {
        if (walk->generations(child) + 1 == up) side->emplace_back(child);
      });
    }
    for (const auto& child_a : side_a) {
      for (const auto& child_b : side_b) {
        if (child_a && child_b && *child_a == *child_b) continue;
        branches.push_back({child_a, child_b, up_a, up_b});
      }
    }
  }
  // Found once for each of a couple.
  std::sort(branches.begin(), branches.end(), branch_less);
  branches.erase(std::unique(branches.begin(), branches.end(),
                             [](const Branch& x, const Branch& y) {
                               return x.child_a == y.child_a && x.child_b == y.child_b;
                             }),
                 branches.end());
  return branches;
}

// A line up from a or b to a common ancestor: the ancestor's child on it
// (none where the ancestor is a or b), the generations up, and the child's
// other parent.
struct Side {
  std::optional<PersonIndex> child;
  int generations = 0;
  PersonIndex other = no_parent;
};

bool fewer_generations(const Side& x, const Side& y) {
  return std::tie(x.generations, x.child) < std::tie(y.generations, y.child);
}

bool by_other_parent(const Side& x, const Side& y) {
  return std::tie(x.other, x.generations, x.child) < std::tie(y.other, y.generations, y.child);
}

// The lines from the start of `from` up to `top` whose child of `top` is
// no ancestor of the start of `other` (by a line that passes neither of
// the two): no one below the child is then either. Fewest generations
// first.
void clear_sides(const AncestorWalk& from, const AncestorWalk& other,
                 const std::vector<PersonIndex>& parents, PersonIndex top,
                 std::vector<Side>& sides) {
  sides.clear();
  if (top == from.start()) sides.push_back({std::nullopt, 0, no_parent});
  from.each_child(top, [&](PersonIndex child) {
    if (child != from.start() && other.reaches(child)) return;
    const PersonIndex first = parents[2 * child];
    sides.push_back(
        {child, from.generations(child) + 1, first == top ? parents[2 * child + 1] : first});
  });
  std::sort(sides.begin(), sides.end(), fewer_generations);
}

// The pairs of one of `x` and one of `y`, each sorted by generations, and
// of them those that come to `total` generations.
std::pair<std::size_t, std::size_t> pairs_of(std::span<const Side> x, std::span<const Side> y,
                                             int total) {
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

// The ways through `top`, as pairs of lines, and those of them of the
// nearest generations. A pair whose two children have both parents in
// common is counted under the lesser of the two only.
std::pair<std::size_t, std::size_t> ways_through(PersonIndex top, std::vector<Side> of_a,
                                                 std::vector<Side> of_b, int nearest) {
  auto [all, at_nearest] = pairs_of(of_a, of_b, nearest);
  for (std::vector<Side>* sides : {&of_a, &of_b}) {
    std::erase_if(*sides, [&](const Side& side) { return side.other >= top; });
    std::sort(sides->begin(), sides->end(), by_other_parent);
  }
  for (auto x = of_a.begin(), y = of_b.begin(); x != of_a.end() && y != of_b.end();) {
    if (x->other != y->other) {
      (x->other < y->other ? x : y)++;
      continue;
    }
    const auto x_end =
        std::find_if(x, of_a.end(), [&](const Side& s) { return s.other != x->other; });
    const auto y_end =
        std::find_if(y, of_b.end(), [&](const Side& s) { return s.other != y->other; });
    const auto [twice, twice_at_nearest] = pairs_of({x, x_end}, {y, y_end}, nearest);
    all -= twice;
    at_nearest -= twice_at_nearest;
    x = x_end;
    y = y_end;
  }
  return {all, at_nearest};
}

// Takes the way into `told` where it is a relationship (a pair of
// generations) that `told` lacks and among the nearest of them, or the
// first of its relationship.
void offer(std::vector<Branch>& told, const Branch& way) {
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

struct FurtherWays {
  std::vector<Branch> told;  // the nearest first
  std::size_t more = 0;
};

// The lines up from b to each common ancestor whose child on the line is
// no common ancestor (none where the ancestor is b): b's walk up finds
// them where it passes from someone who is not a's ancestor to a parent
// who is. By the common ancestor, then fewest generations first.
std::vector<std::pair<PersonIndex, Side>> clear_lines_up_from_b(
    const AncestorWalk& from_a, const AncestorWalk& from_b,
    const std::vector<PersonIndex>& parents) {
  const PersonIndex b = from_b.start();
  std::vector<std::pair<PersonIndex, Side>> lines;
  if (from_a.reaches(b)) lines.push_back({b, {std::nullopt, 0, no_parent}});
  for (const PersonIndex person : from_b.reached()) {
    if (person != b && from_a.reaches(person)) continue;
    for (const std::size_t side : {std::size_t{0}, std::size_t{1}}) {
      const PersonIndex parent = parents[2 * person + side];
      if (parent == no_parent || !from_a.reaches(parent)) continue;
      lines.push_back(
          {parent, {person, from_b.generations(person) + 1, parents[2 * person + 1 - side]}});
    }
  }
  std::sort(lines.begin(), lines.end(), [](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first < y.first;
    return fewer_generations(x.second, y.second);
  });
  return lines;
}

// The further ways: through each common ancestor, by lines through whose
// children no one is an ancestor of both; they are counted, relationship
// by relationship the first taken, and never listed.
FurtherWays further_ways(const AncestorWalk& from_a, const AncestorWalk& from_b,
                         const std::vector<PersonIndex>& parents, int nearest) {
  FurtherWays found;
  std::size_t all = 0;
  std::size_t at_nearest = 0;
  const std::vector<std::pair<PersonIndex, Side>> lines_b =
      clear_lines_up_from_b(from_a, from_b, parents);
  std::vector<Side> of_a;
  std::vector<Side> of_b;
  for (auto line = lines_b.begin(); line != lines_b.end();) {
    const PersonIndex top = line->first;
    of_b.clear();
    for (; line != lines_b.end() && line->first == top; ++line) of_b.push_back(line->second);
    clear_sides(from_a, from_b, parents, top, of_a);
    if (of_a.empty()) continue;
    const auto [through, through_at_nearest] = ways_through(top, of_a, of_b, nearest);
    all += through;
    at_nearest += through_at_nearest;
    // The first of each number of generations, on each side.
    for (auto x = of_a.begin(); x != of_a.end(); ++x) {
      if (x != of_a.begin() && x->generations == (x - 1)->generations) continue;
      for (auto y = of_b.begin(); y != of_b.end(); ++y) {
        if (y != of_b.begin() && y->generations == (y - 1)->generations) continue;
        if (x->generations + y->generations == nearest) continue;
        offer(found.told, {x->child, y->child, x->generations, y->generations});
      }
    }
  }
  found.more = all - at_nearest - found.told.size();
  return found;
}

// The tie of a way: its ancestors and its lines down.
KinTie tie_of(const Family& family, const AncestorWalk& from_a, const AncestorWalk& from_b,
              const Branch& branch) {
  KinTie tie;
  if (!branch.child_a) {
    tie.ancestors = {from_a.start()};
  } else if (!branch.child_b) {
    tie.ancestors = {from_b.start()};
  } else {
    const Couple& of_a = *parents_of(family, *branch.child_a);
    const Couple& of_b = *parents_of(family, *branch.child_b);
    for (const std::optional<PersonIndex> parent : {std::optional(of_a.first), of_a.second}) {
      if (parent && in_couple(of_b, *parent)) tie.ancestors.push_back(*parent);
    }
    tie.half = &of_a != &of_b && tie.ancestors.size() == 1 && of_a.second && of_b.second;
  }
  if (branch.child_a) tie.line_a = from_a.line_down_from(*branch.child_a);
  if (branch.child_b) tie.line_b = from_b.line_down_from(*branch.child_b);
  return tie;
}

}  // namespace

RelationshipFinder::RelationshipFinder(const Family& family, PersonIndex a)
    : family_(family), a_(a), parents_(parents_table(family)) {
  for (int walk = 0; walk < 3; ++walk) walks_.emplace_back(family.people.size());
  walks_[0].from(parents_, a);
  for (const CoupleIndex couple : family.people[a].partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family.couples[couple], a);
    if (!spouse) continue;
    walks_.emplace_back(family.people.size());
    walks_.back().from(parents_, *spouse);
  }
}

RelationshipFinder::~RelationshipFinder() = default;

RelationshipFinder::Ways RelationshipFinder::ways_between(const AncestorWalk& from_a,
                                                          const AncestorWalk& from_b,
                                                          bool further) const {
  int nearest = std::numeric_limits<int>::max();
  for (const PersonIndex top : from_b.reached()) {
    if (from_a.reaches(top)) {
      nearest = std::min(nearest, from_a.generations(top) + from_b.generations(top));
    }
  }
  Ways ways;
  if (nearest == std::numeric_limits<int>::max()) return ways;
  std::vector<Branch> branches = nearest_branches(from_a, from_b, nearest);
  if (further) {
    const FurtherWays found = further_ways(from_a, from_b, parents_, nearest);
    branches.insert(branches.end(), found.told.begin(), found.told.end());
    ways.more = found.more;
  }
  for (const Branch& branch : branches) {
    ways.ties.push_back(tie_of(family_, from_a, from_b, branch));
  }
  return ways;
}

std::vector<KinTie> RelationshipFinder::nearest_ties(const AncestorWalk& from_a, PersonIndex b) {
  walks_[1].from(parents_, b);
  return ways_between(from_a, walks_[1], false).ties;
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
               ways_between(from_spouse, walks_[1], false).ties);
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
    walks_[2].from(parents_, a_, b);
    from_a = &walks_[2];
  }
  walks_[1].from(parents_, b, a_);
  Ways ways = ways_between(*from_a, walks_[1], true);
  relation.ties = std::move(ways.ties);
  relation.more_ways = ways.more;
  relation.marriage = marriage_of(b, !relation.ties.empty());
  return relation;
}

Relationship relationship(const Family& family, PersonIndex a, PersonIndex b) {
  return RelationshipFinder(family, a).relationship_of(b);
}

std::optional<PersonIndex> family_root(const Family& family) {
  std::optional<PersonIndex> root;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const std::string& page = family.people[person].page;
    if (page.empty()) continue;
    if (!root || page_name_less(family.people[*root].page, page)) root = person;
  }
  return root;
}

std::optional<PersonIndex> person_with_page(const Family& family, std::string_view page) {
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    if (!page.empty() && family.people[person].page == page) return person;
  }
  return std::nullopt;
}

}  // namespace kinlist
