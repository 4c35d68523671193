#include "charts/wall_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "charts/nearest_whole.h"

namespace kinlist {
namespace {

// The passes: which lines each takes into account, rows from the top down
// (lines from above), from the bottom up (lines below), or both; then, the
// family moved to its place, the last passes, which keep the blocks clear
// of the tiles' edges.
enum class Pass { down, up, both };
constexpr Pass free_passes[] = {Pass::down, Pass::up, Pass::down, Pass::up, Pass::both};
constexpr Pass last_passes[] = {Pass::both};

// The weight of a block without lines in a pass: it stays where it is
// unless its neighbours push it.
constexpr double idle_weight = 0.01;

class Placement {
 public:
  Placement(const WallGraph& graph, int tile_units)
      : graph_(graph),
        tile_units_(tile_units),
        up_(links_by_block(graph, true)),
        down_(links_by_block(graph, false)),
        left_(graph.elements.size(), 0) {}

  // Each family in turn, from where the one before it ends.
  std::vector<int> run(int family_gap) {
    std::vector<std::vector<Run>> families;
    for (std::size_t row = 0; row < graph_.rows.size(); ++row) {
      const std::vector<std::size_t>& blocks = graph_.rows[row];
      for (std::size_t first = 0; first < blocks.size();) {
        const std::size_t family = graph_.family_of_block[blocks[first]];
        std::size_t end = first + 1;
        while (end < blocks.size() && graph_.family_of_block[blocks[end]] == family) ++end;
        if (families.size() <= family) families.resize(family + 1);
        families[family].push_back({row, first, end});
        first = end;
      }
    }
    double next = 0;
    for (const std::vector<Run>& runs : families) {
      if (runs.empty()) continue;
      next = place_family(runs, next) + family_gap;
    }
    std::vector<int> placed(left_.size());
    for (std::size_t element = 0; element < left_.size(); ++element) {
      placed[element] = static_cast<int>(nearest_long(left_[element]));
    }
    return placed;
  }

 private:
  // A family's blocks in one row: graph.rows[row][first, end).
  struct Run {
    std::size_t row, first, end;
  };

  // Places a family's rows from `from` on; returns where the family ends.
  double place_family(const std::vector<Run>& runs, double from) {
    for (const Run& run : runs) {
      double x = from;
      const std::vector<std::size_t>& blocks = graph_.rows[run.row];
      for (std::size_t at = run.first; at < run.end; ++at) {
        if (at > run.first) x += graph_.gap_between(blocks[at - 1], blocks[at]);
        for (const std::size_t element : graph_.blocks[blocks[at]]) {
          left_[element] = x;
          x += graph_.elements[element].width;
        }
      }
    }
    const double anywhere = std::numeric_limits<double>::lowest();
    for (const Pass pass : free_passes) place_rows(runs, pass, anywhere);
    double lowest = std::numeric_limits<double>::max();
    for (const Run& run : runs) {
      lowest = std::min(lowest, block_left(graph_.rows[run.row][run.first]));
    }
    for (const Run& run : runs) {
      for (std::size_t at = run.first; at < run.end; ++at) {
        for (const std::size_t element : graph_.blocks[graph_.rows[run.row][at]]) {
          left_[element] += from - lowest;
        }
      }
    }
    for (const Pass pass : last_passes) place_rows(runs, pass, from);
    double end = from;
    for (const Run& run : runs) {
      const std::size_t last = graph_.blocks[graph_.rows[run.row][run.end - 1]].back();
      end = std::max(end, left_[last] + graph_.elements[last].width);
    }
    return end;
  }

  // Each run in the pass's order; with `from` other than the lowest of
  // doubles, none left of it and clear of the tiles' edges.
  void place_rows(const std::vector<Run>& runs, Pass pass, double from) {
    for (std::size_t step = 0; step < runs.size(); ++step) {
      place_run(pass == Pass::up ? runs[runs.size() - 1 - step] : runs[step], pass, from);
    }
  }

  double block_left(std::size_t block) const { return left_[graph_.blocks[block].front()]; }
  int block_width(std::size_t block) const {
    int width = 0;
    for (const std::size_t element : graph_.blocks[block]) width += graph_.elements[element].width;
    return width;
  }

  // Where the block's left edge would put its lines best, and how much
  // that counts.
  std::pair<double, double> wish(std::size_t block, Pass pass) const {
    double sum = 0;
    double weight = 0;
    const double own_left = block_left(block);
    if (pass != Pass::up) {
      for (const std::size_t link : up_[block]) {
        const WallGraph::Link& l = graph_.links[link];
        const double from = port_place(graph_, left_, l.from);
        const double offset = left_[l.to] + graph_.elements[l.to].width / 2.0 - own_left;
        sum += from - offset;
        weight += 1;
      }
    }
    if (pass != Pass::down) {
      // Each port over the middle of the elements its lines lead to; a
      // block's links from one port stand together.
      const std::span<const std::size_t> links = down_[block];
      for (std::size_t first = 0; first < links.size();) {
        const WallGraph::Port& port = graph_.links[links[first]].from;
        double lowest = std::numeric_limits<double>::max();
        double highest = std::numeric_limits<double>::lowest();
        std::size_t end = first;
        for (; end < links.size(); ++end) {
          const WallGraph::Link& l = graph_.links[links[end]];
          if (l.from.a != port.a || l.from.b != port.b) break;
          const double to = left_[l.to] + graph_.elements[l.to].width / 2.0;
          lowest = std::min(lowest, to);
          highest = std::max(highest, to);
        }
        sum += (lowest + highest) / 2 - (port_place(graph_, left_, port) - own_left);
        weight += 1;
        first = end;
      }
    }
    if (weight == 0) return {own_left, idle_weight};
    return {sum / weight, weight};
  }

  // The blocks of one family in a row, put as near their wishes as the
  // order and the gaps let them (pool adjacent violators over the left
  // edges less the room the blocks before each take), none left of `from`;
  // then each block that would cross a tile's edge moved to the nearer side
  // of it that leaves room, the blocks after it pushed on.
  void place_run(const Run& run, Pass pass, double from) {
    const std::vector<std::size_t>& blocks = graph_.rows[run.row];
    struct Pool {
      double weight, weighted;
      std::size_t first;
    };
    std::vector<Pool> pools;
    std::vector<double> room(run.end - run.first, 0);
    double taken = 0;
    for (std::size_t at = run.first; at < run.end; ++at) {
      if (at > run.first) taken += graph_.gap_between(blocks[at - 1], blocks[at]);
      room[at - run.first] = taken;
      const auto [want, weight] = wish(blocks[at], pass);
      pools.push_back({weight, weight * (want - taken), at});
      while (pools.size() > 1 && pools[pools.size() - 2].weighted / pools[pools.size() - 2].weight >
                                     pools.back().weighted / pools.back().weight) {
        Pool& below = pools[pools.size() - 2];
        below.weight += pools.back().weight;
        below.weighted += pools.back().weighted;
        pools.pop_back();
      }
      taken += block_width(blocks[at]);
    }
    double end = from;  // where the block before ends, with the gap after it
    for (std::size_t pool = 0; pool < pools.size(); ++pool) {
      const std::size_t pool_end = pool + 1 < pools.size() ? pools[pool + 1].first : run.end;
      const double shift = nearest_whole(pools[pool].weighted / pools[pool].weight);
      for (std::size_t at = pools[pool].first; at < pool_end; ++at) {
        if (at > run.first) end += graph_.gap_between(blocks[at - 1], blocks[at]);
        double x = std::max(shift + room[at - run.first], end);
        if (from != std::numeric_limits<double>::lowest()) {
          x = clear_of_edges(x, block_width(blocks[at]), end);
        }
        double element_x = x;
        for (const std::size_t element : graph_.blocks[blocks[at]]) {
          left_[element] = element_x;
          element_x += graph_.elements[element].width;
        }
        end = element_x;
      }
    }
  }

  // Where a block `width` wide that would stand at `x` stands clear of the
  // tiles' edges, no further left than `least`: a block wider than a tile
  // stays.
  double clear_of_edges(double x, int width, double least) const {
    if (width > tile_units_) return x;
    const double edge = std::floor((x + width) / tile_units_) * tile_units_;
    if (edge <= x || edge >= x + width) return x;
    const double before = edge - width;
    return before >= least && x - before < edge - x ? before : edge;
  }

  const WallGraph& graph_;
  int tile_units_;
  Adjacency up_;
  Adjacency down_;
  std::vector<double> left_;
};

}  // namespace

std::vector<int> place_elements(const WallGraph& graph, int tile_units, int family_gap) {
  return Placement(graph, tile_units).run(family_gap);
}

}  // namespace kinlist
