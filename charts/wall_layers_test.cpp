#include "charts/wall_layers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace kinlist {
namespace {

long cost_of(const std::vector<int>& rows, const std::vector<LayerTie>& ties) {
  long cost = 0;
  for (const LayerTie& tie : ties) {
    cost += static_cast<long>(tie.weight) * (rows[tie.head] - rows[tie.tail] - tie.min_rows);
  }
  return cost;
}

bool holds(const std::vector<int>& rows, const std::vector<LayerTie>& ties) {
  for (const LayerTie& tie : ties) {
    if (rows[tie.head] - rows[tie.tail] < tie.min_rows) return false;
  }
  return true;
}

// The least cost of any rows from 0 to `deepest` where the ties hold, by
// trying them all.
long least_cost(std::size_t count, const std::vector<LayerTie>& ties, int deepest) {
  long best = std::numeric_limits<long>::max();
  std::vector<int> rows(count, 0);
  for (;;) {
    if (holds(rows, ties)) best = std::min(best, cost_of(rows, ties));
    std::size_t at = 0;
    while (at < count && rows[at] == deepest) rows[at++] = 0;
    if (at == count) return best;
    ++rows[at];
  }
}

TEST(LayerRows, EveryTieHoldsAtTheLeastCostThatAnyRowsGive) {
  // Small graphs whose ties run from lower to higher numbers, so without
  // loops: parents' ties to children and couples' ties of weight 8.
  std::mt19937_64 dice(7);
  for (int graph = 0; graph < 300; ++graph) {
    SCOPED_TRACE(graph);
    const std::size_t count = 2 + dice() % 5;
    std::vector<LayerTie> ties;
    for (std::size_t head = 1; head < count; ++head) {
      for (std::size_t tail = 0; tail < head; ++tail) {
        if (dice() % 3 != 0) continue;
        const bool couple = dice() % 4 == 0;
        ties.push_back({tail, head, couple ? 0 : 1, couple ? 8 : 1});
      }
    }
    const std::vector<int> rows = layer_rows(count, ties);
    ASSERT_TRUE(holds(rows, ties));
    EXPECT_EQ(cost_of(rows, ties), least_cost(count, ties, static_cast<int>(count)));
  }
}

TEST(LayerRows, Cases) {
  const struct {
    const char* label;
    std::size_t count;
    std::vector<LayerTie> ties;
    std::vector<int> rows;
  } cases[] = {
      {"a line of three", 3, {{0, 1}, {1, 2}}, {0, 1, 2}},
      {"two sets of nodes, each from row 0", 4, {{0, 1}, {2, 3}}, {0, 1, 0, 1}},
      // 0 -> 1 -> 2 -> 3 -> 4, and 5 -> 6 -> 4: the short line's top comes
      // down to stand just above where it joins.
      {"a short line down to a deep node",
       7,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 4}},
       {0, 1, 2, 3, 4, 2, 3}},
      // 0 has children 1 and 2; 1 has 3; 2 has 4, who has 5; 3 marries
      // 5, a cousin once removed (their couple's node 6), and they have 7:
      // 3 stands with 5, a row below 4, and 7 one row below both.
      {"a marriage across generations",
       8,
       {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {4, 5}, {3, 6, 0, 8}, {5, 6, 0, 8}, {3, 7}, {5, 7}},
       {0, 1, 1, 3, 2, 3, 3, 4}},
      // One with the same weight of ties up and down stands as high as it
      // can: 1, between 0 and the deep 4.
      {"a free node stands high", 5, {{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}}, {0, 1, 1, 2, 3}},
      {"a loop is cut where the walk closes it", 3, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}},
      {"a node tied to itself", 1, {{0, 0}}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(layer_rows(c.count, c.ties), c.rows);
  }
}

}  // namespace
}  // namespace kinlist
