#include "people/family_names.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "people/person_names.h"

namespace kinlist::build {
namespace {

// For each person, the people their couples make their parents, in the
// order of the couples.
std::vector<std::vector<std::size_t>> parents_of(const FamilyDraft& draft) {
  std::vector<std::vector<std::size_t>> parents(draft.nodes.size());
  for (const DraftCouple& made : draft.couples) {
    const Couple& couple = made.couple;
    for (const std::size_t child : couple.children) {
      for (const std::optional<std::size_t> parent :
           {std::optional<std::size_t>(couple.first), couple.second}) {
        if (!parent || *parent == child) continue;
        auto& known = parents[child];
        if (std::find(known.begin(), known.end(), *parent) == known.end()) known.push_back(*parent);
      }
    }
  }
  return parents;
}

std::vector<std::string_view> names_of(const FamilyDraft& draft,
                                       const std::vector<std::size_t>& people) {
  std::vector<std::string_view> names;
  names.reserve(people.size());
  for (const std::size_t node : people) names.push_back(draft.nodes[node].person.name.whole);
  return names;
}

FamilyDoubt::Kind doubt_kind(LastWord how) {
  switch (how) {
    case LastWord::patronymic_of_parent:
      return FamilyDoubt::Kind::patronymic_of_parent;
    case LastWord::patronymic_by_family:
      return FamilyDoubt::Kind::patronymic_by_family;
    default:
      return FamilyDoubt::Kind::surname_like_patronymic;
  }
}

}  // namespace

void split_names(FamilyDraft& draft) {
  const std::vector<std::vector<std::size_t>> parents = parents_of(draft);
  // The first name of the family that holds a parent's given name.
  std::size_t patronymic = none;
  for (std::size_t node = 0; node < draft.nodes.size() && patronymic == none; ++node) {
    if (draft.nodes[node].merged_into != node) continue;
    if (patronymic_parent(draft.nodes[node].person.name.whole, names_of(draft, parents[node])))
      patronymic = node;
  }
  for (std::size_t node = 0; node < draft.nodes.size(); ++node) {
    if (draft.nodes[node].merged_into != node) continue;
    Person& person = draft.nodes[node].person;
    const NameSplit split =
        read_name(person.name.whole, {names_of(draft, parents[node]), patronymic != none});
    person.name = split.name;
    if (split.last_word == LastWord::plain) continue;
    FamilyDoubt doubt{doubt_kind(split.last_word), person.name_from, {}, person.name.whole, ""};
    const std::size_t other = split.last_word == LastWord::patronymic_of_parent
                                  ? parents[node][split.parent]
                                  : patronymic;
    if (other != none && other != node) {
      doubt.other = draft.nodes[other].person.name_from;
      doubt.other_name = draft.nodes[other].person.name.whole;
    }
    draft.doubts.push_back(std::move(doubt));
  }
}

}  // namespace kinlist::build
