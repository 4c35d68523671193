#include "charts/wall_graph.h"

#include <algorithm>
#include <cstdlib>

namespace kinlist {

bool WallGraph::block_has_box(std::size_t block) const {
  for (const std::size_t element : blocks[block]) {
    if (elements[element].box) return true;
  }
  return false;
}

int WallGraph::gap_between(std::size_t left, std::size_t right) const {
  return block_has_box(left) && block_has_box(right) ? 1 : 0;
}

Adjacency links_by_block(const WallGraph& graph, bool from_above) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  pairs.reserve(graph.links.size());
  for (std::size_t link = 0; link < graph.links.size(); ++link) {
    const WallGraph::Link& l = graph.links[link];
    pairs.emplace_back(graph.elements[from_above ? l.to : l.from.a].block, link);
  }
  return Adjacency(graph.blocks.size(), pairs);
}

std::vector<double> packed_places(const WallGraph& graph) {
  std::vector<double> left(graph.elements.size(), 0);
  for (const std::vector<std::size_t>& row : graph.rows) {
    double x = 0;
    for (std::size_t at = 0; at < row.size(); ++at) {
      if (at > 0) x += graph.gap_between(row[at - 1], row[at]);
      for (const std::size_t element : graph.blocks[row[at]]) {
        left[element] = x;
        x += graph.elements[element].width;
      }
    }
  }
  return left;
}

double port_place(const WallGraph& graph, const std::vector<double>& left,
                  const WallGraph::Port& port) {
  const auto centre = [&](std::size_t element) {
    return left[element] + graph.elements[element].width / 2.0;
  };
  if (port.b == no_element) return centre(port.a);
  const WallGraph::Element& a = graph.elements[port.a];
  const WallGraph::Element& b = graph.elements[port.b];
  if (a.block == b.block && (a.slot + 1 == b.slot || b.slot + 1 == a.slot)) {
    return std::max(left[port.a], left[port.b]);
  }
  return (centre(port.a) + centre(port.b)) / 2;
}

long count_crossings(std::vector<GapLine> lines) {
  std::sort(lines.begin(), lines.end(), [](const GapLine& p, const GapLine& q) {
    if (p.gap != q.gap) return p.gap < q.gap;
    if (p.top != q.top) return p.top < q.top;
    return p.bottom < q.bottom;
  });
  long crossings = 0;
  std::vector<double> bottoms;
  std::vector<long> tree;  // a Fenwick tree of how many lines end at each bottom so far
  for (std::size_t first = 0; first < lines.size();) {
    std::size_t end = first;
    while (end < lines.size() && lines[end].gap == lines[first].gap) ++end;
    bottoms.clear();
    for (std::size_t at = first; at < end; ++at) bottoms.push_back(lines[at].bottom);
    std::sort(bottoms.begin(), bottoms.end());
    bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
    tree.assign(bottoms.size() + 1, 0);
    long seen = 0;
    for (std::size_t at = first; at < end; ++at) {
      const auto rank = static_cast<std::size_t>(
          std::lower_bound(bottoms.begin(), bottoms.end(), lines[at].bottom) - bottoms.begin() + 1);
      // The lines before this one (to its left at the top) that end to the
      // right of it at the bottom.
      long at_or_left = 0;
      for (std::size_t i = rank; i > 0; i -= i & (~i + 1)) at_or_left += tree[i];
      crossings += seen - at_or_left;
      for (std::size_t i = rank; i < tree.size(); i += i & (~i + 1)) ++tree[i];
      ++seen;
    }
    first = end;
  }
  return crossings;
}

std::vector<GapLine> gap_lines(const WallGraph& graph, const std::vector<double>& left) {
  std::vector<GapLine> lines;
  lines.reserve(graph.links.size());
  for (const WallGraph::Link& link : graph.links) {
    const WallGraph::Element& to = graph.elements[link.to];
    lines.push_back({to.row, port_place(graph, left, link.from), left[link.to] + to.width / 2.0});
  }
  return lines;
}

}  // namespace kinlist
