#include "people/namesakes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "people/html_text.h"

namespace kinlist {
namespace {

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
  const bool a_smaller = a.stated_on.size() <= b.stated_on.size();
  const std::set<std::string>& fewer = a_smaller ? a.stated_on : b.stated_on;
  const std::set<std::string>& more = a_smaller ? b.stated_on : a.stated_on;
  return std::none_of(fewer.begin(), fewer.end(),
                      [&](const std::string& page) { return more.count(page) != 0; });
}

Group group_of(const NamesakeNode& node) {
  Group group;
  if (!node.stated_on.empty()) group.stated_on.insert(node.stated_on);
  group.birth_year = node.birth_year;
  group.death_year = node.death_year;
  group.has_page = node.has_page;
  return group;
}

// The pages of the smaller group go into the larger one's set, so that a
// person joined from many entries costs no more than their number allows.
void join_into(Group& into, Group& from) {
  if (into.stated_on.size() < from.stated_on.size()) std::swap(into.stated_on, from.stated_on);
  into.stated_on.insert(from.stated_on.begin(), from.stated_on.end());
  if (!into.birth_year) into.birth_year = from.birth_year;
  if (!into.death_year) into.death_year = from.death_year;
  into.has_page = into.has_page || from.has_page;
}

// For each of `others`, whether one after it cannot be one person with it:
// the pairwise can_join() of their groups, told in one pass from the end. A
// node's own group holds at most one page that states it and one year of
// each kind, so two cannot be one exactly when both have a page, when their
// years differ or when one page states both.
std::vector<bool> kept_apart_from_a_later_one(const std::vector<NamesakeNode>& nodes,
                                              const std::vector<std::size_t>& others) {
  std::vector<bool> kept_apart(others.size(), false);
  std::size_t with_page = 0;
  std::map<std::int32_t, std::size_t> births;
  std::map<std::int32_t, std::size_t> deaths;
  std::size_t birth_years = 0;
  std::size_t death_years = 0;
  std::set<std::string> stated_on;
  auto differs = [](const std::map<std::int32_t, std::size_t>& years, std::size_t all,
                    const std::optional<std::int32_t>& year) {
    if (!year) return false;
    const auto same = years.find(*year);
    return all > (same == years.end() ? 0 : same->second);
  };
  for (std::size_t i = others.size(); i-- > 0;) {
    const NamesakeNode& node = nodes[others[i]];
    kept_apart[i] = (node.has_page && with_page > 0) ||
                    differs(births, birth_years, node.birth_year) ||
                    differs(deaths, death_years, node.death_year) ||
                    (!node.stated_on.empty() && stated_on.count(node.stated_on) != 0);
    with_page += node.has_page ? 1 : 0;
    if (node.birth_year) ++births[*node.birth_year], ++birth_years;
    if (node.death_year) ++deaths[*node.death_year], ++death_years;
    if (!node.stated_on.empty()) stated_on.insert(node.stated_on);
  }
  return kept_apart;
}

// Each node's partners, a partner tie stated on either side.
using Partners = std::unordered_map<std::size_t, std::unordered_set<std::size_t>>;

Partners partners_of(const std::vector<NamesakeNode>& nodes) {
  Partners partners;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (const NamesakeTie& tie : nodes[i].ties) {
      if (tie.kind != NamesakeTie::Kind::partner_of) continue;
      partners[i].insert(tie.node);
      partners[tie.node].insert(i);
    }
  }
  return partners;
}

bool are_partners(const Partners& partners, std::size_t a, std::size_t b) {
  const auto found = partners.find(a);
  return found != partners.end() && found->second.count(b) != 0;
}

using Bucket = std::vector<std::size_t>;  // positions in a name's group, in order

// Takes out of a bucket the people of each page that states more than
// max_namesakes_on_a_page of them, into `crowded`.
void leave_out_crowds(const std::vector<NamesakeNode>& nodes, const std::vector<std::size_t>& group,
                      Bucket& bucket, std::set<std::size_t>& crowded) {
  if (bucket.size() <= max_namesakes_on_a_page) return;
  std::map<std::string_view, std::size_t> on_page;
  for (const std::size_t position : bucket) {
    const std::string& page = nodes[group[position]].stated_on;
    if (!page.empty()) ++on_page[page];
  }
  std::erase_if(bucket, [&](std::size_t position) {
    const std::string& page = nodes[group[position]].stated_on;
    if (page.empty() || on_page[page] <= max_namesakes_on_a_page) return false;
    crowded.insert(position);
    return true;
  });
}

// The pairs of a name's people (positions in `group`, the first before the
// second, in that order) that are tied to the same family: they have the
// same tie to the same person, or are children of two partners. Only those
// are looked at, so that the cost grows with the families, not with the
// square of a name's people. People whom one page states more often than
// max_namesakes_on_a_page in one family go into `crowded` and are paired
// with no one there.
std::vector<std::pair<std::size_t, std::size_t>> family_pairs(
    const std::vector<NamesakeNode>& nodes, const std::vector<std::size_t>& group,
    const Partners& partners, std::set<std::size_t>& crowded) {
  // One of a name, as most are, has no pair, nor a crowd.
  if (group.size() < 2) return {};
  // The buckets of each tie, in the order of the ties, made from the ties
  // sorted rather than looked up one by one.
  using Tie = std::pair<NamesakeTie::Kind, std::size_t>;
  std::vector<std::pair<Tie, std::size_t>> ties;
  for (std::size_t position = 0; position < group.size(); ++position) {
    for (const NamesakeTie& tie : nodes[group[position]].ties)
      ties.push_back({{tie.kind, tie.node}, position});
  }
  std::sort(ties.begin(), ties.end());
  std::vector<std::pair<Tie, Bucket>> buckets;
  for (std::size_t i = 0; i < ties.size(); ++i) {
    const auto& [tie, position] = ties[i];
    if (buckets.empty() || buckets.back().first != tie) buckets.push_back({tie, {}});
    Bucket& bucket = buckets.back().second;
    if (bucket.empty() || bucket.back() != position) bucket.push_back(position);
  }
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  auto pair_across = [&](const Bucket& first, const Bucket& second) {
    for (const std::size_t x : first) {
      for (const std::size_t y : second) {
        if (x != y) pairs.emplace_back(std::min(x, y), std::max(x, y));
      }
    }
  };
  std::map<std::size_t, const Bucket*> children_of;
  for (auto& [tie, bucket] : buckets) {
    leave_out_crowds(nodes, group, bucket, crowded);
    for (std::size_t x = 0; x < bucket.size(); ++x) {
      for (std::size_t y = x + 1; y < bucket.size(); ++y) pairs.emplace_back(bucket[x], bucket[y]);
    }
    if (tie.first == NamesakeTie::Kind::child_of) children_of.emplace(tie.second, &bucket);
  }
  // Children of two partners: the pairs of parents are looked for the
  // cheaper way, among the parents or through the partners of each.
  std::size_t partner_count = 0;
  for (const auto& [parent, bucket] : children_of) {
    const auto found = partners.find(parent);
    partner_count += found == partners.end() ? 0 : found->second.size();
  }
  if (children_of.size() * children_of.size() <= partner_count) {
    for (auto a = children_of.begin(); a != children_of.end(); ++a) {
      for (auto b = std::next(a); b != children_of.end(); ++b) {
        if (are_partners(partners, a->first, b->first)) pair_across(*a->second, *b->second);
      }
    }
  } else {
    for (const auto& [parent, bucket] : children_of) {
      const auto found = partners.find(parent);
      if (found == partners.end()) continue;
      for (const std::size_t partner : found->second) {
        const auto other = children_of.find(partner);
        if (partner > parent && other != children_of.end()) pair_across(*bucket, *other->second);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

// Each page's crowd of namesakes, by the first entry of it.
void say_crowds(const std::vector<NamesakeNode>& nodes, const std::set<std::size_t>& crowded,
                std::vector<LeftOut>& left_out) {
  std::map<std::string, std::vector<std::size_t>> crowds;
  for (const std::size_t node : crowded) crowds[nodes[node].stated_on].push_back(node);
  for (const auto& [page, crowd] : crowds) {
    left_out.push_back({LeftOut::Kind::namesakes, nodes[crowd.front()].at, crowd.size()});
  }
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
// of the same name and family who cannot be one are a doubt; the crowds of
// namesakes that family_pairs() leaves out are said in `left_out`.
Matches find_matches(const std::vector<NamesakeNode>& nodes, std::vector<FamilyDoubt>& doubts,
                     std::vector<LeftOut>& left_out) {
  const Partners partners = partners_of(nodes);
  Matches matches;
  std::set<std::size_t> crowded;  // nodes, of every name
  for (const auto& [name, group] : nodes_by_name(nodes)) {
    std::set<std::size_t> crowded_here;
    for (const auto& [x, y] : family_pairs(nodes, group, partners, crowded_here)) {
      const std::size_t a = group[x];
      const std::size_t b = group[y];
      if (nodes[a].has_page && nodes[b].has_page) continue;
      if (!can_join(group_of(nodes[a]), group_of(nodes[b]))) {
        doubts.push_back({FamilyDoubt::Kind::namesakes_kept_apart, nodes[a].at, nodes[b].at, name});
        continue;
      }
      matches.pairs.push_back({a, b});
      matches.of[a].push_back(b);
      matches.of[b].push_back(a);
    }
    for (const std::size_t position : crowded_here) crowded.insert(group[position]);
  }
  say_crowds(nodes, crowded, left_out);
  return matches;
}

// The people who match two others that cannot be one, and so are merged
// with neither; each such other is a doubt.
std::set<std::size_t> ambiguous_people(const std::vector<NamesakeNode>& nodes,
                                       const Matches& matches, std::vector<FamilyDoubt>& doubts) {
  std::set<std::size_t> ambiguous;
  for (const auto& [node, others] : matches.of) {
    const std::vector<bool> kept_apart = kept_apart_from_a_later_one(nodes, others);
    for (std::size_t x = 0; x < others.size(); ++x) {
      if (!kept_apart[x]) continue;
      ambiguous.insert(node);
      doubts.push_back({FamilyDoubt::Kind::namesakes_kept_apart, nodes[node].at,
                        nodes[others[x]].at, nodes[node].names.front()});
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
  const Matches matches = find_matches(nodes, merge.doubts, merge.left_out);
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
