#pragma once

#include <cstddef>
#include <vector>

// The rows of the family wall: which generation each node stands in, given
// ties that ask for one node to stand below another.

namespace kinlist {

// A tie of the layering: `head` stands at least `min_rows` rows below
// `tail` (a child below its parent: 1; a tie of a couple: 0); each row more
// than that costs `weight`.
struct LayerTie {
  std::size_t tail = 0;
  std::size_t head = 0;
  int min_rows = 1;
  int weight = 1;
};

// The row of each of `count` nodes. Every tie holds but those that would
// close a loop (a parent who is their own descendant), which are left out,
// the first that closes it in a walk from the first node; among the rows
// where they hold, those of least cost: the sum over the ties of their
// weight for each row beyond min_rows (the network simplex method). Where
// that leaves a node, or nodes that ties of no rows hold in one row, free
// to move without changing the cost, they stand as high as they can. Each set of nodes joined by
// ties has its highest node in row 0.
std::vector<int> layer_rows(std::size_t count, const std::vector<LayerTie>& ties);

}  // namespace kinlist
