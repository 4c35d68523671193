#include "charts/pedigree.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kinlist {
namespace {

// The first place of each person met, by the person: a table of its own,
// open addressing over a power of two, since a map of nodes allocates for
// each of the pedigree's people.
class FirstPlaces {
 public:
  // The first place of `person`, which becomes `place` where they have
  // none yet; and whether it did.
  std::pair<std::size_t, bool> try_emplace(PersonIndex person, std::size_t place) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& slot = find(person);
    if (slot.person == ChartTies::no_one) {
      slot = {person, place};
      ++used_;
      return {place, true};
    }
    return {slot.place, false};
  }
  std::size_t at(PersonIndex person) { return find(person).place; }

 private:
  struct Slot {
    PersonIndex person = ChartTies::no_one;
    std::size_t place = 0;
  };

  Slot& find(PersonIndex person) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = (person * 0x9E3779B97F4A7C15u) >> 7 & mask;
    while (slots_[at].person != ChartTies::no_one && slots_[at].person != person) {
      at = (at + 1) & mask;
    }
    return slots_[at];
  }
  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.person != ChartTies::no_one) find(slot.person) = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace

Pedigree pedigree_of(const ChartTies& ties, PersonIndex person, int generations) {
  Pedigree pedigree;
  pedigree.places.push_back({person, 1, 1, 1, 1, std::nullopt, std::nullopt});
  FirstPlaces first_places;
  first_places.try_emplace(person, 0);
  // Generation by generation, each from the top down, so that a person's
  // first place is the nearest to the chart's person and, of those, the
  // highest; only first places go on up.
  for (std::size_t at = 0; at < pedigree.places.size(); ++at) {
    const PedigreePlace child = pedigree.places[at];
    if (child.first_place != child.number || child.generation >= generations) continue;
    const PersonIndex first_parent = ties.first_parent(child.person);
    if (first_parent == ChartTies::no_one) continue;
    const auto place_parent = [&](PersonIndex parent, std::uint32_t number) {
      const std::size_t index = pedigree.places.size();
      PedigreePlace place{parent, number,       child.generation + 1, number,
                          1,      std::nullopt, std::nullopt};
      const auto [first, is_first] = first_places.try_emplace(parent, index);
      if (!is_first) {
        PedigreePlace& first_place = pedigree.places[first];
        place.first_place = first_place.number;
        ++first_place.places;
      }
      pedigree.places.push_back(place);
      return index;
    };
    const std::size_t first = place_parent(first_parent, 2 * child.number);
    pedigree.places[at].first_parent = first;
    const PersonIndex second_parent = ties.second_parent(child.person);
    if (second_parent != ChartTies::no_one)
      pedigree.places[at].second_parent = place_parent(second_parent, 2 * child.number + 1);
  }
  // Every place of a person tells how many there are.
  for (PedigreePlace& place : pedigree.places) {
    place.places = pedigree.places[first_places.at(place.person)].places;
  }
  return pedigree;
}

}  // namespace kinlist
