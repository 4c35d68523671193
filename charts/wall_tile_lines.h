#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace kinlist {

// The lines of the family wall that each tile draws. A line of a row of the
// wall reaches across a span of tile columns and is drawn in the tile of
// each; a tile draws the lines of its rows that reach its column, in the
// order of the lines. The lines that reach a column are found as the
// columns are written from the left, so that the memory is that of the
// lines, not of their places in every tile: a line of a large family
// reaches across hundreds of tiles.
class WallTileLines {
 public:
  // A line: its row, and the first and last tile column that it reaches
  // (none where `last` < `first`).
  struct Span {
    int row = 0;
    int first = 0;
    int last = -1;
  };

  WallTileLines() = default;
  // `spans` in the order of the lines; every row is below `rows`.
  WallTileLines(int rows, const std::vector<Span>& spans);

  // The lines of `row` that reach `column`, as indexes into the spans, in
  // their order. For each row the columns are asked from the left: each
  // further column at or to the right of the one before.
  std::span<const std::size_t> at(int row, int column);

 private:
  struct Row {
    std::vector<std::size_t> by_first;  // its lines, by their first column
    std::size_t next = 0;               // the first of them not taken yet
    std::vector<std::size_t> reaching;  // the lines that reach the last column asked
  };

  std::vector<Span> spans_;
  std::vector<Row> rows_;
};

}  // namespace kinlist
