#include "people/relationship.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "pages/page_list.h"

namespace kinlist {
namespace {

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

// Where two lines up meet: the child of the ancestors on a's line and on
// b's, nothing where a (or b) is the ancestor.
struct Branch {
  std::optional<PersonIndex> child_a;
  std::optional<PersonIndex> child_b;
  int generations_a = 0;
  int generations_b = 0;

  int generations() const { return generations_a + generations_b; }
};

}  // namespace

// One walk up from a person through every ancestor, breadth first, so that
// each is reached first by a shortest line. It keeps, for each ancestor,
// the children through whom lines come up to them. Its storage is kept for
// the next walk, so that a walk costs what it reaches, not the family's size.
class RelationshipFinder::Walk {
 public:
  explicit Walk(std::size_t people)
      : round_of_(people, 0),
        generations_(people, 0),
        toward_(people, 0),
        first_child_(people, 0) {}

  void from(const Family& family, PersonIndex start) {
    if (++round_ == 0) {
      std::fill(round_of_.begin(), round_of_.end(), 0);
      round_ = 1;
    }
    reached_.clear();
    links_.clear();
    reach(start, 0, start);
    for (std::size_t next = 0; next < reached_.size(); ++next) {
      const PersonIndex person = reached_[next];
      const Couple* parents = parents_of(family, person);
      if (parents == nullptr) continue;
      add_parent(parents->first, person);
      if (parents->second && *parents->second != parents->first) {
        add_parent(*parents->second, person);
      }
    }
  }

  PersonIndex start() const { return reached_.front(); }
  bool reaches(PersonIndex person) const { return round_of_[person] == round_; }
  int generations(PersonIndex person) const { return generations_[person]; }
  // Everyone reached, the start first, then by generations.
  const std::vector<PersonIndex>& reached() const { return reached_; }

  // The children of a reached person through whom the walk came to them.
  std::vector<PersonIndex> children_of(PersonIndex person) const {
    std::vector<PersonIndex> children;
    for (std::size_t link = first_child_[person]; link != 0; link = links_[link - 1].next) {
      children.push_back(links_[link - 1].child);
    }
    return children;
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

RelationshipFinder::RelationshipFinder(const Family& family, PersonIndex a)
    : family_(family), a_(a) {
  walks_.emplace_back(family.people.size());
  walks_.emplace_back(family.people.size());
  walks_[0].from(family, a);
  for (const CoupleIndex couple : family.people[a].partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family.couples[couple], a);
    if (!spouse) continue;
    walks_.emplace_back(family.people.size());
    walks_.back().from(family, *spouse);
  }
}

RelationshipFinder::~RelationshipFinder() = default;

std::vector<KinTie> RelationshipFinder::ties_with(const Walk& from_a, PersonIndex b) {
  Walk& from_b = walks_[1];
  from_b.from(family_, b);
  const PersonIndex a = from_a.start();
  int nearest = std::numeric_limits<int>::max();
  for (const PersonIndex person : from_b.reached()) {
    if (from_a.reaches(person)) {
      nearest = std::min(nearest, from_a.generations(person) + from_b.generations(person));
    }
  }
  std::vector<Branch> branches;
  for (const PersonIndex top : from_b.reached()) {
    if (!from_a.reaches(top)) continue;
    std::vector<std::optional<PersonIndex>> from_side_a(1);
    std::vector<std::optional<PersonIndex>> from_side_b(1);
    if (top != a) from_side_a.clear();
    if (top != b) from_side_b.clear();
    for (const PersonIndex child : from_a.children_of(top)) from_side_a.emplace_back(child);
    for (const PersonIndex child : from_b.children_of(top)) from_side_b.emplace_back(child);
    for (const auto& child_a : from_side_a) {
      for (const auto& child_b : from_side_b) {
        if (child_a && child_b && *child_a == *child_b) continue;
        const Branch branch{child_a, child_b, child_a ? from_a.generations(*child_a) + 1 : 0,
                            child_b ? from_b.generations(*child_b) + 1 : 0};
        // A line that comes up through no one else whom both descend from
        // meets the other line nowhere else; the nearest lines never do.
        const bool apart =
            !child_a || !child_b || !from_b.reaches(*child_a) || !from_a.reaches(*child_b);
        if (apart || branch.generations() == nearest) branches.push_back(branch);
      }
    }
  }
  // Found once for each of a couple.
  std::sort(branches.begin(), branches.end(), [](const Branch& x, const Branch& y) {
    if (x.generations() != y.generations()) return x.generations() < y.generations();
    if (x.generations_a != y.generations_a) return x.generations_a < y.generations_a;
    if (x.child_a != y.child_a) return x.child_a < y.child_a;
    return x.child_b < y.child_b;
  });
  branches.erase(std::unique(branches.begin(), branches.end(),
                             [](const Branch& x, const Branch& y) {
                               return x.child_a == y.child_a && x.child_b == y.child_b;
                             }),
                 branches.end());

  std::vector<KinTie> ties;
  for (const Branch& branch : branches) {
    KinTie tie;
    if (!branch.child_a) {
      tie.ancestors = {a};
    } else if (!branch.child_b) {
      tie.ancestors = {b};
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
    ties.push_back(std::move(tie));
  }
  return ties;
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
  // The spouses' walks stand in the order of a's couples.
  std::size_t walk = 2;
  for (const CoupleIndex couple : person_a.partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family_.couples[couple], a_);
    if (!spouse) continue;
    const Walk& from_spouse = walks_[walk++];
    if (*spouse != b) {
      consider(MarriageLink::Kind::spouses_relative, couple, *spouse, ties_with(from_spouse, b));
    }
  }
  for (const CoupleIndex couple : family_.people[b].partner_in) {
    const std::optional<PersonIndex> spouse = partner_in(family_.couples[couple], b);
    if (!spouse || *spouse == a_) continue;
    consider(MarriageLink::Kind::relatives_spouse, couple, *spouse, ties_with(walks_[0], *spouse));
  }
  return nearest;
}

Relationship RelationshipFinder::relationship_of(PersonIndex b) {
  Relationship relation{a_, b, {}, std::nullopt};
  if (b == a_) return relation;
  relation.ties = ties_with(walks_[0], b);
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
