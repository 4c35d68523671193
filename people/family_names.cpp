#include "people/family_names.h"

#include <algorithm>
#include <optional>
#include <string>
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

// The given names of each person as their name read on its own gives
// them, read once for all their children (NameKin::parents_given). A
// person's whole name stays as it is while the names are split.
class GivenNames {
 public:
  explicit GivenNames(const FamilyDraft& draft) : draft_(draft), given_(draft.nodes.size()) {}

  std::vector<std::string_view> of(const std::vector<std::size_t>& people) {
    std::vector<std::string_view> names;
    names.reserve(people.size());
    for (const std::size_t node : people) {
      std::optional<std::string>& given = given_[node];
      if (!given) given = split_name(draft_.nodes[node].person.name.whole, {{}, false}).given;
      names.push_back(*given);
    }
    return names;
  }

 private:
  const FamilyDraft& draft_;
  std::vector<std::optional<std::string>> given_;
};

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
  GivenNames given(draft);
  // The first name of the family that holds a parent's given name.
  std::size_t patronymic = none;
  for (std::size_t node = 0; node < draft.nodes.size() && patronymic == none; ++node) {
    if (draft.nodes[node].merged_into != node) continue;
    if (patronymic_parent(draft.nodes[node].person.name.whole, names_of(draft, parents[node]),
                          given.of(parents[node])))
      patronymic = node;
  }
  for (std::size_t node = 0; node < draft.nodes.size(); ++node) {
    if (draft.nodes[node].merged_into != node) continue;
    Person& person = draft.nodes[node].person;
    const NameSplit split =
        read_name(person.name.whole,
                  {names_of(draft, parents[node]), patronymic != none, given.of(parents[node])});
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
