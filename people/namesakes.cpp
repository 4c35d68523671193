#include "people/namesakes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "people/html_text.h"

namespace kinlist {
namespace {

bool has_tie(const NamesakeNode& node, NamesakeTie::Kind kind, std::size_t other) {
  return std::find(node.ties.begin(), node.ties.end(), NamesakeTie{kind, other}) != node.ties.end();
}

bool are_partners(const std::vector<NamesakeNode>& nodes, std::size_t a, std::size_t b) {
  return has_tie(nodes[a], NamesakeTie::Kind::partner_of, b) ||
         has_tie(nodes[b], NamesakeTie::Kind::partner_of, a);
}

// Whether the two are tied to the same family.
bool share_family(const std::vector<NamesakeNode>& nodes, std::size_t a, std::size_t b) {
  for (const NamesakeTie& tie : nodes[a].ties) {
    for (const NamesakeTie& other : nodes[b].ties) {
      if (tie.kind != other.kind) continue;
      if (tie.node == other.node) return true;
      if (tie.kind == NamesakeTie::Kind::child_of && are_partners(nodes, tie.node, other.node))
        return true;
    }
  }
  return false;
}

bool years_disagree(const std::optional<std::int32_t>& a, const std::optional<std::int32_t>& b) {
  return a && b && *a != *b;
}

// What one person would be made of: the pages that state it, its years, its
// page.
struct Group {
  std::set<std::string> stated_on;
  std::optional<std::int32_t> birth_year;
  std::optional<std::int32_t> death_year;
  bool has_page = false;
};

bool can_join(const Group& a, const Group& b) {
  if (a.has_page && b.has_page) return false;
  if (years_disagree(a.birth_year, b.birth_year) || years_disagree(a.death_year, b.death_year))
    return false;
  for (const std::string& page : a.stated_on) {
    if (b.stated_on.count(page) != 0) return false;
  }
  return true;
}

Group group_of(const NamesakeNode& node) {
  Group group;
  if (!node.stated_on.empty()) group.stated_on.insert(node.stated_on);
  group.birth_year = node.birth_year;
  group.death_year = node.death_year;
  group.has_page = node.has_page;
  return group;
}

void join_into(Group& into, const Group& from) {
  into.stated_on.insert(from.stated_on.begin(), from.stated_on.end());
  if (!into.birth_year) into.birth_year = from.birth_year;
  if (!into.death_year) into.death_year = from.death_year;
  into.has_page = into.has_page || from.has_page;
}

// Whether two of `others`, each taken alone, cannot be one person: the
// pairwise can_join() of their groups, told in one pass. A node's own group
// holds at most one page that states it and one year of each kind, so two
// cannot be one exactly when both have a page, when their years differ or
// when one page states both.
bool any_two_kept_apart(const std::vector<NamesakeNode>& nodes,
                        const std::vector<std::size_t>& others) {
  int with_page = 0;
  std::optional<std::int32_t> birth_year;
  std::optional<std::int32_t> death_year;
  std::set<std::string> stated_on;
  for (const std::size_t other : others) {
    const NamesakeNode& node = nodes[other];
    if (node.has_page && ++with_page > 1) return true;
    if (years_disagree(birth_year, node.birth_year) || years_disagree(death_year, node.death_year))
      return true;
    if (!birth_year) birth_year = node.birth_year;
    if (!death_year) death_year = node.death_year;
    if (!node.stated_on.empty() && !stated_on.insert(node.stated_on).second) return true;
  }
  return false;
}

// The node at the end of the walk from `node` through merged_into: the one
// who stands for it. Each step on the way is made to skip one node, so that
// the next walk is shorter.
std::size_t merged_person(std::vector<std::size_t>& merged_into, std::size_t node) {
  while (merged_into[node] != node) node = merged_into[node] = merged_into[merged_into[node]];
  return node;
}

// The nodes by name; a node with a page stands under each of its names.
std::map<std::string, std::vector<std::size_t>> nodes_by_name(
    const std::vector<NamesakeNode>& nodes) {
  std::map<std::string, std::vector<std::size_t>> by_name;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::set<std::string> names;
    for (const std::string& name : nodes[i].names) names.insert(collapse_blanks(name));
    for (const std::string& name : names) {
      if (!name.empty()) by_name[name].push_back(i);
    }
  }
  return by_name;
}

struct Match {
  std::size_t a, b;
};
struct Matches {
  std::vector<Match> pairs;
  std::map<std::size_t, std::vector<std::size_t>> of;  // for each node, the nodes it matches
};

// The matches of each person without a page: same name, same family. Two
// of the same name and family who cannot be one are a doubt.
Matches find_matches(const std::vector<NamesakeNode>& nodes, std::vector<FamilyDoubt>& doubts) {
  Matches matches;
  for (const auto& [name, group] : nodes_by_name(nodes)) {
    for (std::size_t x = 0; x < group.size(); ++x) {
      for (std::size_t y = x + 1; y < group.size(); ++y) {
        const std::size_t a = group[x];
        const std::size_t b = group[y];
        if (nodes[a].has_page && nodes[b].has_page) continue;
        if (!share_family(nodes, a, b)) continue;
        if (!can_join(group_of(nodes[a]), group_of(nodes[b]))) {
          doubts.push_back(
              {FamilyDoubt::Kind::namesakes_kept_apart, nodes[a].at, nodes[b].at, name});
          continue;
        }
        matches.pairs.push_back({a, b});
        matches.of[a].push_back(b);
        matches.of[b].push_back(a);
      }
    }
  }
  return matches;
}

// The people who match two others that cannot be one; each such pair is a
// doubt.
std::set<std::size_t> ambiguous_people(const std::vector<NamesakeNode>& nodes,
                                       const Matches& matches, std::vector<FamilyDoubt>& doubts) {
  std::set<std::size_t> ambiguous;
  for (const auto& [node, others] : matches.of) {
    // Most people match others that could all be one: that is told in one
    // pass, so that a parent named on hundreds of pages is not held
    // against each of them in pairs. Only where two cannot be one are the
    // pairs looked at, to name each.
    if (!any_two_kept_apart(nodes, others)) continue;
    for (std::size_t x = 0; x < others.size(); ++x) {
      for (std::size_t y = x + 1; y < others.size(); ++y) {
        if (!can_join(group_of(nodes[others[x]]), group_of(nodes[others[y]]))) {
          ambiguous.insert(node);
          doubts.push_back({FamilyDoubt::Kind::namesakes_kept_apart, nodes[node].at,
                            nodes[others[x]].at, nodes[node].names.front()});
        }
      }
    }
  }
  return ambiguous;
}

// The matches of the people who are not ambiguous joined, each join
// checked against the whole person so far.
void join_matches(const std::vector<NamesakeNode>& nodes, const Matches& matches,
                  const std::set<std::size_t>& ambiguous, NamesakeMerge& merge) {
  std::vector<Group> groups;
  groups.reserve(nodes.size());
  for (const NamesakeNode& node : nodes) groups.push_back(group_of(node));
  for (const Match& match : matches.pairs) {
    if (ambiguous.count(match.a) != 0 || ambiguous.count(match.b) != 0) continue;
    std::size_t a = merged_person(merge.merged_into, match.a);
    std::size_t b = merged_person(merge.merged_into, match.b);
    if (a == b) continue;
    if (!can_join(groups[a], groups[b])) {
      merge.doubts.push_back({FamilyDoubt::Kind::namesakes_kept_apart, nodes[match.a].at,
                              nodes[match.b].at, nodes[match.a].names.front()});
      continue;
    }
    // The person with a page, else the one named first, stands for both.
    if (groups[b].has_page || (!groups[a].has_page && b < a)) std::swap(a, b);
    join_into(groups[a], groups[b]);
    merge.merged_into[b] = a;
  }
}

// Each person without a page joined to the first who links the same
// missing page, unless they are one with someone by name already or that
// first one is one with a person with a page.
void join_by_missing_page(const std::vector<NamesakeNode>& nodes,
                          std::vector<std::size_t>& merged_into) {
  std::map<std::string, std::size_t> first_linking;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].has_page || nodes[i].missing_page.empty()) continue;
    const auto [first, fresh] = first_linking.emplace(nodes[i].missing_page, i);
    if (fresh || merged_into[i] != i) continue;
    const std::size_t into = merged_person(merged_into, first->second);
    if (!nodes[into].has_page) merged_into[i] = into;
  }
}

}  // namespace

NamesakeMerge merge_namesakes(const std::vector<NamesakeNode>& nodes) {
  NamesakeMerge merge;
  merge.merged_into.resize(nodes.size());
  std::iota(merge.merged_into.begin(), merge.merged_into.end(), std::size_t{0});
  const Matches matches = find_matches(nodes, merge.doubts);
  const std::set<std::size_t> ambiguous = ambiguous_people(nodes, matches, merge.doubts);
  join_matches(nodes, matches, ambiguous, merge);
  join_by_missing_page(nodes, merge.merged_into);
  // Each straight to the one who stands for all: a person joined by the
  // missing page may have stood for others.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    merge.merged_into[i] = merged_person(merge.merged_into, i);
  return merge;
}

}  // namespace kinlist
