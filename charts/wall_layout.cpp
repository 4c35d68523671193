#include "charts/wall_layout.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "charts/wall_graph.h"
#include "charts/wall_layers.h"
#include "charts/wall_order.h"
#include "charts/wall_placement.h"
#include "charts/wall_sizes.h"

namespace kinlist {
namespace {

// What a row between the partners of a couple costs in the layering,
// against a row of a line to a child: enough that partners stand side by
// side wherever any row can be found for them.
constexpr int couple_weight = 8;

class DisjointSets {
 public:
  explicit DisjointSets(std::size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }
  std::size_t find(std::size_t item) {
    while (parent_[item] != item) item = parent_[item] = parent_[parent_[item]];
    return item;
  }
  void join(std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<std::size_t> parent_;
};

// The row of each person: a child below each parent, the partners of a
// couple in one row at a cost for each row between them.
std::vector<int> person_rows(const Family& family) {
  const std::size_t people = family.people.size();
  std::vector<LayerTie> ties;
  std::size_t nodes = people;
  for (const Couple& couple : family.couples) {
    const bool two = couple.second && *couple.second != couple.first;
    if (two) {
      // The couple's own node below both, as near to both as it can be.
      ties.push_back({couple.first, nodes, 0, couple_weight});
      ties.push_back({*couple.second, nodes, 0, couple_weight});
      ++nodes;
    }
    for (const PersonIndex child : couple.children) {
      if (child != couple.first) ties.push_back({couple.first, child, 1, 1});
      if (two && child != *couple.second) ties.push_back({*couple.second, child, 1, 1});
    }
  }
  std::vector<int> rows = layer_rows(nodes, ties);
  rows.resize(people);
  return rows;
}

class WallBuilder {
 public:
  explicit WallBuilder(const Family& family)
      : family_(family), rows_(person_rows(family)), sets_(0) {}

  WallLayout build() {
    for (PersonIndex person = 0; person < family_.people.size(); ++person) {
      add_element(rows_[person], wall_sizes::box_units, person);
    }
    for (const Couple& couple : family_.couples) add_couple(couple);
    form_blocks();
    name_families();
    first_order();
    order_rows(graph_);
    left_ = place_elements(graph_, wall_sizes::tile_units, wall_sizes::family_gap);
    return layout();
  }

 private:
  static constexpr PersonIndex no_person = static_cast<PersonIndex>(-1);

  std::size_t add_element(int row, int width, PersonIndex person = no_person) {
    graph_.elements.push_back({row, width, 0, 0, person != no_person});
    person_of_.push_back(person);
    standing_in_.push_back(no_element);
    return graph_.elements.size() - 1;
  }
  int row_of(std::size_t element) const { return graph_.elements[element].row; }

  // The port from which a couple's lines go down: between the partners
  // where they share a row; where one stands higher, between the lower one
  // and a stand-in for the higher one, to which a line comes down from
  // them; the parent's centre for one parent alone.
  WallGraph::Port port_of(const Couple& couple) {
    const std::size_t first = couple.first;
    if (!couple.second || *couple.second == couple.first) return {first, no_element};
    const std::size_t second = *couple.second;
    const auto key = std::minmax(first, second);
    const auto known = ports_.find(key);
    if (known != ports_.end()) return known->second;
    WallGraph::Port port;
    if (row_of(first) == row_of(second)) {
      port = {first, second};
    } else {
      const std::size_t higher = row_of(first) < row_of(second) ? first : second;
      const std::size_t lower = higher == first ? second : first;
      const std::size_t stand_in = add_element(row_of(lower), wall_sizes::lane_units);
      standing_in_[stand_in] = higher;
      link_down({higher, no_element}, row_of(higher), {{row_of(lower), stand_in}});
      port = {stand_in, lower};
    }
    ties_.emplace_back(port.a, port.b);
    ports_.emplace(key, port);
    return port;
  }

  // Lines from `port` in row `from_row` to each of `targets` (rows below
  // it, with their elements): one lane down through the rows between, from
  // which each target's line leaves in the row above it.
  void link_down(WallGraph::Port port, int from_row,
                 std::vector<std::pair<int, std::size_t>> targets) {
    std::sort(targets.begin(), targets.end());
    WallGraph::Port above = port;
    int row = from_row;
    for (const auto& [target_row, target] : targets) {
      while (row + 1 < target_row) {
        const std::size_t lane = add_element(++row, wall_sizes::lane_units);
        graph_.links.push_back({above, lane});
        above = {lane, no_element};
      }
      graph_.links.push_back({above, target});
    }
  }

  void add_couple(const Couple& couple) {
    const WallGraph::Port port = port_of(couple);
    const int row = row_of(port.b == no_element ? port.a : port.b);
    std::vector<std::pair<int, std::size_t>> children;
    for (const PersonIndex child : couple.children) {
      // A child who does not stand below the couple closes a loop of
      // parent links; it gets no line from it.
      if (rows_[child] > row) children.emplace_back(rows_[child], child);
    }
    if (!children.empty()) link_down(port, row, std::move(children));
  }

  void form_blocks();
  void name_families();
  void first_order();
  WallLayout layout() const;

  const Family& family_;
  std::vector<int> rows_;
  DisjointSets sets_;
  WallGraph graph_;
  std::vector<PersonIndex> person_of_;    // each element's person, for a box
  std::vector<std::size_t> standing_in_;  // for a stand-in, the partner it stands in for
  std::vector<std::pair<std::size_t, std::size_t>> ties_;  // partners in one row, by element
  std::map<std::pair<std::size_t, std::size_t>, WallGraph::Port> ports_;
  std::vector<int> left_;
};

// Each block the elements joined by ties, in an order that puts as many
// of its ties side by side as a walk along them can: a couple, a person
// between two partners, a chain of remarriages.
void WallBuilder::form_blocks() {
  const std::size_t count = graph_.elements.size();
  sets_ = DisjointSets(count);
  std::vector<std::vector<std::size_t>> tied(count);
  for (const auto& [a, b] : ties_) {
    sets_.join(a, b);
    tied[a].push_back(b);
    tied[b].push_back(a);
  }
  std::vector<std::vector<std::size_t>> members(count);
  for (std::size_t element = 0; element < count; ++element) {
    members[sets_.find(element)].push_back(element);
  }
  std::vector<char> placed(count, 0);
  for (std::size_t root = 0; root < count; ++root) {
    if (members[root].empty()) continue;
    // The walk starts at an end: an element with the fewest ties.
    std::size_t start = members[root].front();
    for (const std::size_t element : members[root]) {
      if (tied[element].size() < tied[start].size()) start = element;
    }
    std::vector<std::size_t> order;
    std::vector<std::size_t> stack = {start};
    while (!stack.empty()) {
      const std::size_t element = stack.back();
      stack.pop_back();
      if (placed[element]) continue;
      placed[element] = 1;
      order.push_back(element);
      std::vector<std::size_t> next = tied[element];
      // The partner with the fewest ties of their own last on the stack,
      // so next in the walk.
      std::sort(next.begin(), next.end(), [&](std::size_t p, std::size_t q) {
        return tied[p].size() > tied[q].size() || (tied[p].size() == tied[q].size() && p > q);
      });
      for (const std::size_t partner : next) {
        if (!placed[partner]) stack.push_back(partner);
      }
    }
    const std::size_t block = graph_.blocks.size();
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      graph_.elements[order[slot]].block = block;
      graph_.elements[order[slot]].slot = slot;
    }
    graph_.blocks.push_back(std::move(order));
  }
}

// The families: blocks joined by lines. Each is numbered by the first of
// its people in the pages' order.
void WallBuilder::name_families() {
  DisjointSets families(graph_.blocks.size());
  for (const WallGraph::Link& link : graph_.links) {
    families.join(graph_.elements[link.from.a].block, graph_.elements[link.to].block);
  }
  // Boxes are the first elements, in the people's order.
  std::map<std::size_t, std::size_t> lowest;  // each set's lowest element
  for (std::size_t block = 0; block < graph_.blocks.size(); ++block) {
    const std::size_t set = families.find(block);
    const std::size_t first =
        *std::min_element(graph_.blocks[block].begin(), graph_.blocks[block].end());
    auto [at, fresh] = lowest.try_emplace(set, first);
    if (!fresh) at->second = std::min(at->second, first);
  }
  std::vector<std::pair<std::size_t, std::size_t>> firsts;  // lowest element, set
  for (const auto& [set, first] : lowest) firsts.emplace_back(first, set);
  std::sort(firsts.begin(), firsts.end());
  std::map<std::size_t, std::size_t> numbers;
  for (std::size_t number = 0; number < firsts.size(); ++number) {
    numbers[firsts[number].second] = number;
  }
  graph_.family_of_block.resize(graph_.blocks.size());
  for (std::size_t block = 0; block < graph_.blocks.size(); ++block) {
    graph_.family_of_block[block] = numbers[families.find(block)];
  }
}

// The order the sweeps start from: each family in turn walked from its
// highest block, each block put at the end of its row when the walk first
// reaches it, children before parents.
void WallBuilder::first_order() {
  const std::size_t blocks = graph_.blocks.size();
  std::vector<std::vector<std::size_t>> next(blocks);
  for (const WallGraph::Link& link : graph_.links) {
    next[graph_.elements[link.from.a].block].push_back(graph_.elements[link.to].block);
  }
  for (const WallGraph::Link& link : graph_.links) {
    next[graph_.elements[link.to].block].push_back(graph_.elements[link.from.a].block);
  }
  std::vector<std::size_t> starts(blocks);
  std::iota(starts.begin(), starts.end(), std::size_t{0});
  std::stable_sort(starts.begin(), starts.end(), [&](std::size_t p, std::size_t q) {
    if (graph_.family_of_block[p] != graph_.family_of_block[q]) {
      return graph_.family_of_block[p] < graph_.family_of_block[q];
    }
    return graph_.row_of_block(p) < graph_.row_of_block(q);
  });
  int deepest = 0;
  for (const WallGraph::Element& element : graph_.elements)
    deepest = std::max(deepest, element.row);
  graph_.rows.assign(graph_.elements.empty() ? 0 : static_cast<std::size_t>(deepest) + 1, {});
  std::vector<char> seen(blocks, 0);
  for (const std::size_t start : starts) {
    if (seen[start]) continue;
    std::vector<std::pair<std::size_t, std::size_t>> walk = {{start, 0}};
    seen[start] = 1;
    graph_.rows[static_cast<std::size_t>(graph_.row_of_block(start))].push_back(start);
    while (!walk.empty()) {
      auto& [block, at] = walk.back();
      if (at == next[block].size()) {
        walk.pop_back();
        continue;
      }
      const std::size_t reached = next[block][at++];
      if (seen[reached]) continue;
      seen[reached] = 1;
      graph_.rows[static_cast<std::size_t>(graph_.row_of_block(reached))].push_back(reached);
      walk.emplace_back(reached, 0);
    }
  }
}

WallLayout WallBuilder::layout() const {
  WallLayout wall;
  wall.rows = static_cast<int>(graph_.rows.size());
  std::vector<double> left(left_.begin(), left_.end());
  const auto centre = [&](std::size_t element) {
    return left[element] + graph_.elements[element].width / 2.0;
  };
  for (std::size_t element = 0; element < graph_.elements.size(); ++element) {
    const WallGraph::Element& e = graph_.elements[element];
    wall.width = std::max(wall.width, left_[element] + e.width);
    if (e.box) {
      wall.boxes.push_back({person_of_[element], e.row, left_[element]});
    } else if (standing_in_[element] != no_element) {
      wall.row_lines.push_back({WallLayout::RowLine::Kind::descent, e.row, centre(element), 0});
    } else {
      wall.row_lines.push_back({WallLayout::RowLine::Kind::lane, e.row, centre(element), 0});
    }
  }
  std::sort(wall.boxes.begin(), wall.boxes.end(), [](const auto& p, const auto& q) {
    return p.row != q.row ? p.row < q.row : p.column < q.column;
  });
  const auto side_by_side = [&](std::size_t a, std::size_t b) {
    const std::size_t sa = graph_.elements[a].slot, sb = graph_.elements[b].slot;
    return sa + 1 == sb || sb + 1 == sa;
  };
  for (const auto& [a, b] : ties_) {
    const int row = row_of(a);
    if (side_by_side(a, b)) {
      wall.row_lines.push_back({WallLayout::RowLine::Kind::marriage, row, centre(a), centre(b)});
    } else {
      wall.brackets.push_back({row + 1, centre(a), centre(b)});
      // A bracket below the last row has the gap of a row without boxes.
      wall.rows = std::max(wall.rows, row + 2);
    }
  }
  std::set<std::pair<std::size_t, std::size_t>> stems;
  for (const WallGraph::Link& link : graph_.links) {
    const double top = port_place(graph_, left, link.from);
    const bool bracket = link.from.b != no_element && !side_by_side(link.from.a, link.from.b);
    wall.gap_lines.push_back({row_of(link.to), top, centre(link.to), bracket});
    if (link.from.b != no_element && !bracket && stems.emplace(link.from.a, link.from.b).second) {
      wall.row_lines.push_back({WallLayout::RowLine::Kind::stem, row_of(link.from.a), top, top});
    }
  }
  return wall;
}

}  // namespace

WallLayout lay_out_wall(const Family& family) { return WallBuilder(family).build(); }

long wall_crossings(const WallLayout& layout) {
  std::vector<GapLine> lines;
  for (const WallLayout::GapLine& line : layout.gap_lines) {
    lines.push_back({line.row, line.top, line.bottom});
  }
  long crossings = count_crossings(std::move(lines));
  // A bracket below a row crosses each line that goes down from between its
  // ends, and another bracket of the same gap whose ends alternate with its.
  for (const WallLayout::Bracket& bracket : layout.brackets) {
    const double from = std::min(bracket.from, bracket.to);
    const double to = std::max(bracket.from, bracket.to);
    for (const WallLayout::GapLine& line : layout.gap_lines) {
      if (line.row == bracket.row && !line.from_bracket && line.top > from && line.top < to) {
        ++crossings;
      }
    }
    for (const WallLayout::Bracket& other : layout.brackets) {
      const double a = std::min(other.from, other.to);
      const double b = std::max(other.from, other.to);
      if (other.row == bracket.row && from < a && a < to && to < b) ++crossings;
    }
  }
  return crossings;
}

}  // namespace kinlist
