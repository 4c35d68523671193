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

  // Counts, for each person, the couples of two they are in, once every
  // such couple is made: the children below add only couples of one
  // parent.
  void count_partners() {
    partnered_.clear();
    for (std::size_t i = 0; i < draft_.couples.size(); ++i) {
      const Couple& made = draft_.couples[i].couple;
      if (!made.second) continue;
      auto count = [&](std::size_t partner) {
        Partnered& counted = partnered_[partner];
        ++counted.couples;
        counted.last = i;
      };
      count(made.first);
      if (*made.second != made.first) count(*made.second);
    }
  }

  // The family of a parent that a child without parents of their own goes
  // into: the parent's one couple, else the parent alone.
  std::size_t family_for_child_of(std::size_t parent, const PagePlace& at) {
    const auto found = partnered_.find(parent);
    if (found != partnered_.end() && found->second.couples == 1) return found->second.last;
    const std::size_t page = draft_.nodes[parent].page;
    return couple(parent, none, at, page == none ? 0 : page);
  }

 private:
  struct Partnered {
    std::size_t couples = 0;  // the couples of two they are in
    std::size_t last = none;  // the last of them
  };

  FamilyDraft& draft_;
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> couple_of_;
  // The children of each couple, by their couple's index and their own.
  std::set<std::pair<std::size_t, std::size_t>> children_held_;
  std::unordered_map<std::size_t, Partnered> partnered_;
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

void add_listed_children(FamilyDraft& draft, CoupleMaker& maker,
                         std::map<std::size_t, PagePlace>& own_parents_at) {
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
    maker.add_child(maker.family_for_child_of(statement.parent, statement.at), statement.child);
  }
}

}  // namespace

void make_couples(FamilyDraft& draft) {
  CoupleMaker maker(draft);
  std::map<std::size_t, PagePlace> own_parents_at = make_own_families(draft, maker);
  add_marriages(draft, maker);
  maker.count_partners();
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
