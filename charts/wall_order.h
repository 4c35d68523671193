#pragma once

#include "charts/wall_graph.h"

namespace kinlist {

// Orders the blocks of each row, and turns blocks round, so that few lines
// cross: from the order the graph comes in, a bounded number of sweeps
// down and up the rows, each sorting a row by the median of where its
// blocks' lines meet the row before it (people who married in with their
// parents beside their partner's), the order with the fewest crossings
// kept, then neighbours in a row swapped wherever that crosses fewer lines.
// The families stay side by side, each in every row in the order of its
// number. Near-linear in the size of the graph.
void order_rows(WallGraph& graph);

}  // namespace kinlist
