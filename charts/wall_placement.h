#pragma once

#include <vector>

#include "charts/wall_graph.h"

namespace kinlist {

// The left edge of every element of the ordered graph, in whole units:
// each row keeps its order and its gaps; a few passes down and up the rows
// move each block towards the lines it has, a couple over the middle of
// their children and a child below the parents' port, each row put where
// the squares of those distances add up to the least (pool adjacent
// violators). Each family stands in its own columns, beside the one before
// it with `family_gap` units between them. Then no block wider than a tile
// crosses the edge of a tile, `tile_units` wide from 0: where one would,
// the wall is widened there, every row alike.
std::vector<int> place_elements(const WallGraph& graph, int tile_units, int family_gap);

}  // namespace kinlist
