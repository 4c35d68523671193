#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "charts/adjacency.h"

// The family wall as a graph in rows, which the ordering within the rows
// and the placement work on: in each row, blocks side by side (a person
// with their partners, or a lane that a line takes through the row), each
// block's elements side by side without a gap; lines from a port in one row
// to an element of the row below. Widths and places are in the wall's
// units, the columns of its grid.

namespace kinlist {

inline constexpr std::size_t no_element = std::numeric_limits<std::size_t>::max();

struct WallGraph {
  struct Element {
    int row = 0;
    int width = 1;
    std::size_t block = 0;
    std::size_t slot = 0;  // its place in its block, from 0
    bool box = false;      // a person's box, not a lane
  };
  // Where lines leave an element downwards: its centre, or, for a couple,
  // the place between the two partners (`a` and `b`).
  struct Port {
    std::size_t a = no_element;
    std::size_t b = no_element;
  };
  // A line from a port of one row to the top of an element of the next.
  struct Link {
    Port from;
    std::size_t to = no_element;
  };

  std::vector<Element> elements;
  std::vector<std::vector<std::size_t>> blocks;  // each block's elements, left to right
  std::vector<Link> links;
  std::vector<std::vector<std::size_t>> rows;  // each row's blocks, left to right
  // Each block's family: the blocks joined to it by lines or ties. The
  // families stand side by side, in the order of their numbers.
  std::vector<std::size_t> family_of_block;

  int row_of_block(std::size_t block) const { return elements[blocks[block].front()].row; }
  bool block_has_box(std::size_t block) const;
  // The room between two blocks side by side: a unit where both hold a
  // box, so that families stand apart; none beside a lane.
  int gap_between(std::size_t left, std::size_t right) const;
};

// Each block's links: those that meet it from the row above (`from_above`),
// or those that leave it for the row below.
Adjacency links_by_block(const WallGraph& graph, bool from_above);

// The left edge of every element, each row's blocks packed from 0 with the
// gaps between them.
std::vector<double> packed_places(const WallGraph& graph);

// Where a port stands across, with the elements' left edges `left`: an
// element's centre; between partners side by side, the edge where they
// meet; between partners apart, the middle of their centres.
double port_place(const WallGraph& graph, const std::vector<double>& left,
                  const WallGraph::Port& port);

// A line between two rows as the count of crossings sees it: where it
// leaves the upper row and where it meets the lower one.
struct GapLine {
  int gap = 0;  // the row it meets
  double top = 0;
  double bottom = 0;
};

// The pairs of lines that cross: those in the same gap whose order at the
// top is the opposite of their order at the bottom. Lines that share an end
// do not cross. O(n log n).
long count_crossings(std::vector<GapLine> lines);

// The graph's lines as the count sees them, with the left edges `left`.
std::vector<GapLine> gap_lines(const WallGraph& graph, const std::vector<double>& left);

}  // namespace kinlist
