#include "charts/wall_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "charts/nearest_whole.h"

namespace kinlist {
namespace {

// How many sweeps, down and up in turn, and how many rounds of swapping
// neighbours at most: each is a pass over the whole graph.
constexpr int sweeps = 16;
constexpr int swap_rounds = 4;
// Sweeps in a row that find no better order end the search.
constexpr int idle_sweeps = 4;

class RowOrder {
 public:
  explicit RowOrder(WallGraph& graph)
      : graph_(graph),
        up_(links_by_block(graph, true)),
        down_(links_by_block(graph, false)),
        left_(packed_places(graph)) {}

  void run() {
    number_slots();
    long best = crossings();
    Kept kept = keep();
    int idle = 0;
    for (int sweep = 0; sweep < sweeps && best > 0 && idle < idle_sweeps; ++sweep) {
      const bool downwards = sweep % 2 == 0;
      const int rows = static_cast<int>(graph_.rows.size());
      for (int step = 1; step < rows; ++step) {
        sort_row(static_cast<std::size_t>(downwards ? step : rows - 1 - step), downwards);
      }
      const long now = crossings();
      if (now < best) {
        best = now;
        kept = keep();
        idle = 0;
      } else {
        ++idle;
      }
    }
    restore(kept);
    for (int round = 0; round < swap_rounds && best > 0; ++round) {
      if (!swap_neighbours()) break;
      best = crossings();
    }
  }

 private:
  // An order kept: the rows, and each block's first element (a block only
  // ever turns round).
  struct Kept {
    std::vector<std::vector<std::size_t>> rows;
    std::vector<std::size_t> firsts;
  };
  Kept keep() const {
    Kept kept{graph_.rows, {}};
    kept.firsts.reserve(graph_.blocks.size());
    for (const std::vector<std::size_t>& block : graph_.blocks)
      kept.firsts.push_back(block.front());
    return kept;
  }
  void restore(Kept& kept) {
    graph_.rows = std::move(kept.rows);
    for (std::size_t block = 0; block < graph_.blocks.size(); ++block) {
      std::vector<std::size_t>& members = graph_.blocks[block];
      if (members.front() != kept.firsts[block]) std::reverse(members.begin(), members.end());
    }
    number_slots();
    left_ = packed_places(graph_);
  }

  void number_slots() {
    for (const std::vector<std::size_t>& block : graph_.blocks) {
      for (std::size_t slot = 0; slot < block.size(); ++slot)
        graph_.elements[block[slot]].slot = slot;
    }
  }

  // The crossings as count_crossings() counts them, faster: places here
  // are in half units, so each line packs into one number that sorts by
  // gap, top and bottom.
  long crossings() {
    keys_.clear();
    std::uint64_t widest = 0;
    for (const WallGraph::Link& link : graph_.links) {
      const auto top =
          static_cast<std::uint64_t>(nearest_long(2 * port_place(graph_, left_, link.from)));
      const auto bottom = static_cast<std::uint64_t>(nearest_long(2 * centre(link.to)));
      const auto gap = static_cast<std::uint64_t>(graph_.elements[link.to].row);
      keys_.push_back(gap << 42 | top << 21 | bottom);
      widest = std::max(widest, bottom + 1);
    }
    std::sort(keys_.begin(), keys_.end());
    long crossings = 0;
    constexpr std::uint64_t half = (std::uint64_t{1} << 21) - 1;
    for (std::size_t first = 0; first < keys_.size();) {
      std::size_t end = first;
      while (end < keys_.size() && keys_[end] >> 42 == keys_[first] >> 42) ++end;
      tree_.assign(widest + 1, 0);
      long seen = 0;
      for (std::size_t at = first; at < end; ++at) {
        const std::size_t rank = static_cast<std::size_t>(keys_[at] & half) + 1;
        long at_or_left = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1)) at_or_left += tree_[i];
        crossings += seen - at_or_left;
        for (std::size_t i = rank; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
        ++seen;
      }
      first = end;
    }
    return crossings;
  }

  double centre(std::size_t element) const {
    return left_[element] + graph_.elements[element].width / 2.0;
  }
  // Where a link ends in the row other than the block's own.
  double far_end(std::size_t link, bool from_above) const {
    const WallGraph::Link& l = graph_.links[link];
    return from_above ? port_place(graph_, left_, l.from) : centre(l.to);
  }
  std::span<const std::size_t> links_of(std::size_t block, bool from_above) const {
    return from_above ? up_[block] : down_[block];
  }

  // Where the lines of a block meet the row above (or below), their
  // median (between the two middle ones, weighted towards the side where
  // they lie closer); a block without any keeps its place.
  double median_end(std::size_t block, bool from_above) const {
    const std::span<const std::size_t> links = links_of(block, from_above);
    if (links.empty()) return left_[graph_.blocks[block].front()];
    std::vector<double>& ends = scratch_;
    ends.clear();
    for (const std::size_t link : links) ends.push_back(far_end(link, from_above));
    std::sort(ends.begin(), ends.end());
    const std::size_t n = ends.size();
    if (n % 2 == 1) return ends[n / 2];
    if (n == 2) return (ends[0] + ends[1]) / 2;
    // The weighted median: between the two middle ends, nearer the one on
    // the side where the ends lie closer together.
    const double left = ends[n / 2 - 1] - ends[0];
    const double right = ends[n - 1] - ends[n / 2];
    if (left + right == 0) return (ends[n / 2 - 1] + ends[n / 2]) / 2;
    return (ends[n / 2 - 1] * right + ends[n / 2] * left) / (left + right);
  }

  // Where a link leaves or meets its block, as a place among the block's
  // elements: a couple's port between the two partners.
  double slot_of(std::size_t link, bool from_above) const {
    const WallGraph::Link& l = graph_.links[link];
    if (from_above) return static_cast<double>(graph_.elements[l.to].slot);
    const double a = static_cast<double>(graph_.elements[l.from.a].slot);
    if (l.from.b == no_element) return a;
    return (a + static_cast<double>(graph_.elements[l.from.b].slot)) / 2;
  }

  // Turns a block of several elements round where the lines of its first
  // half meet the other row further right than those of its second half.
  void orient(std::size_t block, bool from_above) {
    std::vector<std::size_t>& members = graph_.blocks[block];
    if (members.size() < 2) return;
    const double middle = (static_cast<double>(members.size()) - 1) / 2;
    double first_sum = 0, last_sum = 0;
    int first_count = 0, last_count = 0;
    for (const std::size_t link : links_of(block, from_above)) {
      const double slot = slot_of(link, from_above);
      const double end = far_end(link, from_above);
      if (slot < middle) {
        first_sum += end;
        ++first_count;
      } else if (slot > middle) {
        last_sum += end;
        ++last_count;
      }
    }
    if (first_count == 0 || last_count == 0) return;
    if (first_sum / first_count <= last_sum / last_count) return;
    std::reverse(members.begin(), members.end());
    for (std::size_t slot = 0; slot < members.size(); ++slot) {
      graph_.elements[members[slot]].slot = slot;
    }
  }

  void pack_row(std::size_t row) {
    double x = 0;
    const std::vector<std::size_t>& blocks = graph_.rows[row];
    for (std::size_t at = 0; at < blocks.size(); ++at) {
      if (at > 0) x += graph_.gap_between(blocks[at - 1], blocks[at]);
      for (const std::size_t element : graph_.blocks[blocks[at]]) {
        left_[element] = x;
        x += graph_.elements[element].width;
      }
    }
  }

  // The block of the other parents, in the same row, of the children of a
  // block without lines from above (people who married in have their
  // parents there): where all of them are in one block, that block, and
  // whether this one goes to its right (its child stands to the right of
  // the other parent's child). Else no_element.
  std::pair<std::size_t, bool> co_parents(std::size_t block) const {
    std::size_t found = no_element;
    bool right = false;
    for (const std::size_t down : down_[block]) {
      const std::size_t child = graph_.links[down].to;
      for (const std::size_t up : up_[graph_.elements[child].block]) {
        const WallGraph::Link& l = graph_.links[up];
        const std::size_t other = graph_.elements[l.from.a].block;
        if (other == block) continue;
        if (found != no_element && found != other) return {no_element, false};
        found = other;
        right = graph_.elements[child].slot > graph_.elements[l.to].slot;
      }
    }
    return {found, right};
  }

  // Sorts a row by the medians of its blocks' lines to the row the sweep
  // comes from. A block without any goes by its lines to the other
  // row: a childless person in a sweep up by their parents; in a sweep
  // down, a couple without parents beside the other parents of their
  // child (people who married in have their parents beside their
  // partner's), or else by their children. A block without lines at all
  // is a family of its own and keeps its place. The families stay apart.
  void sort_row(std::size_t row, bool from_above) {
    std::vector<std::size_t>& blocks = graph_.rows[row];
    keyed_.clear();
    attached_.clear();
    for (const std::size_t block : blocks) {
      double key = left_[graph_.blocks[block].front()];
      if (!links_of(block, from_above).empty()) {
        key = median_end(block, from_above);
      } else if (from_above && !down_[block].empty()) {
        const auto [beside, right] = co_parents(block);
        if (beside != no_element && !links_of(beside, true).empty()) {
          attached_.push_back({beside, right, block});
          continue;
        }
        key = median_end(block, false);
      } else if (!from_above && !up_[block].empty()) {
        key = median_end(block, true);
      }
      keyed_.push_back({graph_.family_of_block[block], key, block});
    }
    std::stable_sort(keyed_.begin(), keyed_.end(), [](const Keyed& p, const Keyed& q) {
      return p.family != q.family ? p.family < q.family : p.key < q.key;
    });
    std::stable_sort(attached_.begin(), attached_.end(),
                     [](const Attached& p, const Attached& q) { return p.to < q.to; });
    // Two or more on one side of a block and none on the other: the first
    // of them goes to the other side, so that two of the children's
    // families can stand clear of their siblings' lines.
    for (std::size_t first = 0; first < attached_.size();) {
      std::size_t end = first;
      int right = 0;
      while (end < attached_.size() && attached_[end].to == attached_[first].to) {
        right += attached_[end++].right ? 1 : 0;
      }
      const int count = static_cast<int>(end - first);
      if (count > 1 && right == count) attached_[first].right = false;
      if (count > 1 && right == 0) attached_[end - 1].right = true;
      first = end;
    }
    std::size_t next = 0;
    for (const Keyed& k : keyed_) {
      const auto by = [&](const Attached& p, std::size_t to) { return p.to < to; };
      const auto from = std::lower_bound(attached_.begin(), attached_.end(), k.block, by);
      auto end = from;
      while (end != attached_.end() && end->to == k.block) ++end;
      for (auto at = from; at != end; ++at) {
        if (!at->right) blocks[next++] = at->block;
      }
      blocks[next++] = k.block;
      for (auto at = from; at != end; ++at) {
        if (at->right) blocks[next++] = at->block;
      }
    }
    for (const std::size_t block : blocks) orient(block, from_above);
    pack_row(row);
  }

  // The far ends of a block's lines into the row above and the row below.
  void ends(std::size_t block, bool from_above, std::vector<double>& found) const {
    found.clear();
    for (const std::size_t link : links_of(block, from_above)) {
      found.push_back(far_end(link, from_above));
    }
    std::sort(found.begin(), found.end());
  }

  // How many pairs (p from `left`, q from `right`) have p > q.
  static long pairs_above(const std::vector<double>& left, const std::vector<double>& right) {
    long pairs = 0;
    std::size_t below = 0;
    for (const double p : left) {
      while (below < right.size() && right[below] < p) ++below;
      pairs += static_cast<long>(below);
    }
    return pairs;
  }

  // One round over every row: two neighbours of one family swap places
  // where their lines then cross fewer others. Whether any did.
  bool swap_neighbours() {
    bool swapped = false;
    for (std::size_t row = 0; row < graph_.rows.size(); ++row) {
      std::vector<std::size_t>& blocks = graph_.rows[row];
      for (std::size_t at = 0; at + 1 < blocks.size(); ++at) {
        const std::size_t left = blocks[at];
        const std::size_t right = blocks[at + 1];
        if (graph_.family_of_block[left] != graph_.family_of_block[right]) continue;
        long now = 0;
        long then = 0;
        for (const bool from_above : {true, false}) {
          ends(left, from_above, left_ends_);
          ends(right, from_above, right_ends_);
          now += pairs_above(left_ends_, right_ends_);
          then += pairs_above(right_ends_, left_ends_);
        }
        if (then < now) {
          std::swap(blocks[at], blocks[at + 1]);
          swapped = true;
        }
      }
      // The swaps within a row compare ends in the rows beside it alone.
      pack_row(row);
    }
    return swapped;
  }

  WallGraph& graph_;
  Adjacency up_;    // each block's links from the row above
  Adjacency down_;  // and to the row below
  std::vector<double> left_;
  mutable std::vector<double> scratch_;
  // What sort_row sorts: the blocks by their keys, and the blocks that
  // stand beside another (`to`), left or right of it.
  struct Keyed {
    std::size_t family;
    double key;
    std::size_t block;
  };
  struct Attached {
    std::size_t to;
    bool right;
    std::size_t block;
  };
  std::vector<Keyed> keyed_;
  std::vector<Attached> attached_;
  std::vector<std::uint64_t> keys_;             // for crossings()
  std::vector<double> left_ends_, right_ends_;  // for swap_neighbours()
  std::vector<long> tree_;
};

}  // namespace

void order_rows(WallGraph& graph) { RowOrder(graph).run(); }

}  // namespace kinlist
