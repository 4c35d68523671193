#include "charts/pedigree.h"

#include <unordered_map>

namespace kinlist {

Pedigree pedigree_of(const Family& family, PersonIndex person, int generations) {
  Pedigree pedigree;
  pedigree.places.push_back({person, 1, 1, 1, 1, std::nullopt, std::nullopt});
  // The first place of each person met, as an index into the places.
  std::unordered_map<PersonIndex, std::size_t> first_places = {{person, 0}};
  // Generation by generation, each from the top down, so that a person's
  // first place is the nearest to the chart's person and, of those, the
  // highest; only first places go on up.
  for (std::size_t at = 0; at < pedigree.places.size(); ++at) {
    const PedigreePlace child = pedigree.places[at];
    if (child.first_place != child.number || child.generation >= generations) continue;
    const Person& who = family.people[child.person];
    if (who.child_of.empty()) continue;
    const Couple& parents = family.couples[who.child_of.front()];
    const auto place_parent = [&](PersonIndex parent, std::uint32_t number) {
      const std::size_t index = pedigree.places.size();
      PedigreePlace place{parent, number,       child.generation + 1, number,
                          1,      std::nullopt, std::nullopt};
      const auto [first, is_first] = first_places.try_emplace(parent, index);
      if (!is_first) {
        PedigreePlace& first_place = pedigree.places[first->second];
        place.first_place = first_place.number;
        ++first_place.places;
      }
      pedigree.places.push_back(place);
      return index;
    };
    const std::size_t first = place_parent(parents.first, 2 * child.number);
    pedigree.places[at].first_parent = first;
    if (parents.second)
      pedigree.places[at].second_parent = place_parent(*parents.second, 2 * child.number + 1);
  }
  // Every place of a person tells how many there are.
  for (PedigreePlace& place : pedigree.places) {
    place.places = pedigree.places[first_places.at(place.person)].places;
  }
  return pedigree;
}

}  // namespace kinlist
