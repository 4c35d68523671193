#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "charts/chart_ties.h"
#include "people/family.h"

namespace kinlist {

// One place of a pedigree: a box of the chart.
struct PedigreePlace {
  PersonIndex person = 0;
  // The place's number as genealogists count them (an ahnentafel): 1 for
  // the person whose chart it is, 2n and 2n + 1 for the first and second
  // parent of place n.
  std::uint32_t number = 1;
  int generation = 1;  // 1 for the person whose chart it is
  // The number of the person's first place, where their ancestry is
  // drawn; this place's own number at the first place.
  std::uint32_t first_place = 1;
  // How many places the person has in the chart; more than one for a
  // shared ancestor.
  int places = 1;
  // Indexes into Pedigree::places of the first and second parent, where
  // they are drawn here.
  std::optional<std::size_t> first_parent;
  std::optional<std::size_t> second_parent;
};

// The way up from one person: their parents, the parents' parents and so on,
// as the parent links lead, to a number of generations. A person who is an
// ancestor in more than one way stands at each place, and their own
// ancestry is drawn once, at their first place: the place nearest the
// person whose chart it is, and of those the one higher up. The parents of
// a person are the couple their own page names (else the first that other
// pages put them in), the first of the couple above the second.
struct Pedigree {
  std::vector<PedigreePlace> places;  // the first is the person whose chart it is
};

Pedigree pedigree_of(const ChartTies& ties, PersonIndex person, int generations);

}  // namespace kinlist
