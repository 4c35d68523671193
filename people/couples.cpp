#include "people/couples.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kinlist::build {
namespace {

// Makes the couples of the draft, each pair (or parent alone) once.
class CoupleMaker {
 public:
  explicit CoupleMaker(FamilyDraft& draft) : draft_(draft) {}

  // The couple of the two (`second` none for a parent alone), stated at
  // `at` of the page.
  std::size_t couple(std::size_t first, std::size_t second, const PagePlace& at, std::size_t page) {
    const std::pair<std::size_t, std::size_t> key =
        second == none ? std::pair{first, none}
                       : std::pair{std::min(first, second), std::max(first, second)};
    const auto found = couple_of_.find(key);
    if (found != couple_of_.end()) {
      // The couple stands where it is first stated in the pages' order.
      DraftCouple& made = draft_.couples[found->second];
      const std::pair<std::size_t, std::int32_t> order{page, at.line};
      if (order < made.first_stated) {
        made.first_stated = order;
        made.couple.from = at;
      }
      return found->second;
    }
    DraftCouple made;
    made.couple.first = first;
    if (second != none) made.couple.second = second;
    made.couple.from = at;
    made.first_stated = {page, at.line};
    couple_of_.emplace(key, draft_.couples.size());
    draft_.couples.push_back(std::move(made));
    return draft_.couples.size() - 1;
  }

  void add_child(std::size_t couple_index, std::size_t child) {
    if (children_held_.emplace(couple_index, child).second)
      draft_.couples[couple_index].couple.children.push_back(child);
  }

  bool in_couple(std::size_t couple_index, std::size_t person) const {
    const Couple& c = draft_.couples[couple_index].couple;
    return c.first == person || (c.second && *c.second == person);
  }

  // The couple of the two, none where no page states it.
  std::size_t find(std::size_t a, std::size_t b) const {
    const auto found = couple_of_.find({std::min(a, b), std::max(a, b)});
    return found == couple_of_.end() ? none : found->second;
  }

  // Lists, for each person, the couples of two they are in, once every
  // such couple is made: the children below add only couples of one
  // parent.
  void list_partners() {
    couples_of_.clear();
    for (std::size_t i = 0; i < draft_.couples.size(); ++i) {
      const Couple& made = draft_.couples[i].couple;
      if (!made.second) continue;
      couples_of_[made.first].push_back(i);
      if (*made.second != made.first) couples_of_[*made.second].push_back(i);
    }
  }

  // The couples of two that a person is in.
  const std::vector<std::size_t>& couples_of(std::size_t person) const {
    static const std::vector<std::size_t> no_couples;
    const auto found = couples_of_.find(person);
    return found == couples_of_.end() ? no_couples : found->second;
  }

  // The partner of a person in a couple of two.
  std::size_t partner_in(std::size_t couple_index, std::size_t person) const {
    const Couple& c = draft_.couples[couple_index].couple;
    return c.first == person ? *c.second : c.first;
  }

  // The parent alone, as the family of a child placed with them.
  std::size_t alone(std::size_t parent, const PagePlace& at) {
    const std::size_t page = draft_.nodes[parent].page;
    return couple(parent, none, at, page == none ? 0 : page);
  }

 private:
  FamilyDraft& draft_;
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> couple_of_;
  // The children of each couple, by their couple's index and their own.
  std::set<std::pair<std::size_t, std::size_t>> children_held_;
  std::unordered_map<std::size_t, std::vector<std::size_t>> couples_of_;
};

// Each person's own family: the parents their page names, in its order.
// Answers, for each of them, the entry of the first parent.
std::map<std::size_t, PagePlace> make_own_families(FamilyDraft& draft, CoupleMaker& maker) {
  std::map<std::size_t, std::vector<std::size_t>> parents_of;
  std::map<std::size_t, PagePlace> own_parents_at;
  for (const ParentStatement& statement : draft.parent_statements) {
    if (statement.parent == statement.child) continue;
    auto& parents = parents_of[statement.child];
    if (std::find(parents.begin(), parents.end(), statement.parent) != parents.end()) continue;
    parents.push_back(statement.parent);
    own_parents_at.emplace(statement.child, statement.at);
  }
  for (const auto& [child, parents] : parents_of) {
    const std::size_t page = draft.nodes[child].page;
    draft.nodes[child].own_family = maker.couple(parents[0], parents.size() > 1 ? parents[1] : none,
                                                 own_parents_at[child], page);
  }
  return own_parents_at;
}

void add_marriages(FamilyDraft& draft, CoupleMaker& maker) {
  for (const SpouseStatement& statement : draft.spouse_statements) {
    if (statement.from == statement.to) continue;
    Couple& made =
        draft.couples[maker.couple(statement.from, statement.to, statement.at, statement.page)]
            .couple;
    made.married = true;
    if (!made.marriage && statement.marriage) made.marriage = statement.marriage;
    made.event_pages.insert(made.event_pages.end(), statement.event_pages.begin(),
                            statement.event_pages.end());
  }
  for (DraftCouple& made : draft.couples) keep_first_of_each(made.couple.event_pages);
}

// The family that each child of a children section goes into, where the
// child's own page names no parents that include the listing parent.
class ListedChildren {
 public:
  ListedChildren(FamilyDraft& draft, CoupleMaker& maker) : draft_(draft), maker_(maker) {
    for (const ChildStatement& statement : draft.child_statements) {
      if (listed_.emplace(statement.child, statement.parent).second)
        listed_by_[statement.child].push_back(statement.parent);
    }
    for (const SpouseStatement& statement : draft.spouse_statements) {
      if (statement.number > 0)
        marriage_of_.emplace(std::pair{statement.page, statement.number}, statement.to);
    }
  }

  // The marriage that a line above the child introduces; else the couple
  // of the listing parent with another parent who lists the child too; else
  // the listing parent's one couple; else the parent alone, a doubt where
  // `doubted` (a child whose own page names other parents is one already).
  std::size_t family_of(const ChildStatement& statement, bool doubted) {
    const std::size_t parent = statement.parent;
    if (statement.marriage > 0) {
      const std::size_t page = draft_.page_index(statement.at.page);
      const auto partner = marriage_of_.find({page, statement.marriage});
      const std::size_t couple =
          partner == marriage_of_.end() ? none : maker_.find(parent, partner->second);
      if (couple != none) return couple;
      return alone(statement, doubted);
    }
    const std::size_t both = listed_by_both(parent, statement.child);
    if (both != none) return both;
    const std::vector<std::size_t>& couples = maker_.couples_of(parent);
    if (couples.size() == 1) return couples.front();
    return alone(statement, doubted);
  }

 private:
  // The couple of the parent with a partner who lists the child as well,
  // looked for the cheaper way: among the partners or among those who
  // list the child.
  std::size_t listed_by_both(std::size_t parent, std::size_t child) const {
    const std::vector<std::size_t>& couples = maker_.couples_of(parent);
    const std::vector<std::size_t>& listing = listed_by_.at(child);
    if (couples.size() <= listing.size()) {
      for (const std::size_t couple : couples) {
        if (listed_.count({child, maker_.partner_in(couple, parent)}) != 0) return couple;
      }
      return none;
    }
    for (const std::size_t other : listing) {
      const std::size_t couple = other == parent ? none : maker_.find(parent, other);
      if (couple != none) return couple;
    }
    return none;
  }

  std::size_t alone(const ChildStatement& statement, bool doubted) {
    if (doubted) {
      draft_.doubts.push_back({FamilyDoubt::Kind::child_with_one_parent,
                               statement.at,
                               {},
                               draft_.nodes[statement.child].person.name.whole});
    }
    return maker_.alone(statement.parent, statement.at);
  }

  FamilyDraft& draft_;
  CoupleMaker& maker_;
  std::set<std::pair<std::size_t, std::size_t>> listed_;  // (child, the parent that lists them)
  std::unordered_map<std::size_t, std::vector<std::size_t>> listed_by_;
  // The partner of each page's marriage, by the page and the marriage's
  // number there.
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> marriage_of_;
};

void add_listed_children(FamilyDraft& draft, CoupleMaker& maker,
                         std::map<std::size_t, PagePlace>& own_parents_at) {
  ListedChildren listed(draft, maker);
  for (const ChildStatement& statement : draft.child_statements) {
    if (statement.parent == statement.child) continue;
    const std::size_t own = draft.nodes[statement.child].own_family;
    if (own != none) {
      if (maker.in_couple(own, statement.parent)) {
        maker.add_child(own, statement.child);
        continue;
      }
      draft.doubts.push_back({FamilyDoubt::Kind::child_with_other_parents, statement.at,
                              own_parents_at[statement.child],
                              draft.nodes[statement.child].person.name.whole});
    }
    maker.add_child(listed.family_of(statement, own == none), statement.child);
  }
}

}  // namespace

void make_couples(FamilyDraft& draft) {
  CoupleMaker maker(draft);
  std::map<std::size_t, PagePlace> own_parents_at = make_own_families(draft, maker);
  add_marriages(draft, maker);
  maker.list_partners();
  add_listed_children(draft, maker, own_parents_at);
  for (std::size_t node = 0; node < draft.nodes.size(); ++node) {
    if (draft.nodes[node].own_family != none) maker.add_child(draft.nodes[node].own_family, node);
  }
}

void note_disagreements(FamilyDraft& draft) {
  std::set<std::pair<std::size_t, std::size_t>> listed;
  std::map<std::size_t, PagePlace> children_at;
  for (const ChildStatement& statement : draft.child_statements) {
    listed.emplace(statement.parent, statement.child);
    children_at.emplace(statement.parent, statement.at);
  }
  for (const ParentStatement& statement : draft.parent_statements) {
    const auto section = children_at.find(statement.parent);
    if (section == children_at.end() || draft.nodes[statement.parent].page == none) continue;
    if (listed.count({statement.parent, statement.child}) == 0) {
      draft.doubts.push_back({FamilyDoubt::Kind::parent_not_listing_child, statement.at,
                              section->second, draft.nodes[statement.parent].person.name.whole});
    }
  }
  std::set<std::pair<std::size_t, std::size_t>> married;
  for (const SpouseStatement& statement : draft.spouse_statements)
    married.emplace(statement.from, statement.to);
  for (const SpouseStatement& statement : draft.spouse_statements) {
    const PersonNode& spouse = draft.nodes[statement.to];
    if (spouse.page == none || statement.from == statement.to) continue;
    if (married.count({statement.to, statement.from}) == 0) {
      draft.doubts.push_back({FamilyDoubt::Kind::spouse_not_listing_marriage,
                              statement.at,
                              {spouse.person.page, 0},
                              spouse.person.name.whole});
    }
  }
}

}  // namespace kinlist::build
