#pragma once

#include <vector>

#include "people/family.h"

// The family wall's layout: one pure function from the family to where
// each person's box and each line stands. Places across are in units (the
// columns of the wall's grid, charts/wall_sizes.h), rows from 0 at the top.

namespace kinlist {

struct WallLayout {
  // A person's box: `column` is its first unit; it is box_units wide.
  struct Box {
    PersonIndex person = 0;
    int row = 0;
    int column = 0;
  };
  // A line through the gap above `row`, from `top` at the bottom of the
  // row above to `bottom` at the top of this one: to a child's box from
  // its parents, or a part of a longer line. `from_bracket`: it leaves the
  // bracket that joins two partners who do not stand side by side.
  struct GapLine {
    int row = 0;
    double top = 0;
    double bottom = 0;
    bool from_bracket = false;
  };
  // A line within a row of boxes: a marriage between two partners side by
  // side (at the middle of the row, `from` to `to`), the stem from it down
  // to the children (at `from`, the middle of the row to its bottom), a
  // line's lane through the row (at `from`, top to bottom), the end of a
  // partner's line that comes down from another row (at `from`, top to
  // middle, where the marriage line to the partner beside it begins).
  struct RowLine {
    enum class Kind { marriage, stem, lane, descent };
    Kind kind = Kind::marriage;
    int row = 0;
    double from = 0;
    double to = 0;
  };
  // Two partners in one row who do not stand side by side, joined below
  // the row: down from the centres `from` and `to` into the gap above
  // `row` + 1, and across.
  struct Bracket {
    int row = 0;
    double from = 0;
    double to = 0;
  };

  int rows = 0;
  int width = 0;           // in units, from 0
  std::vector<Box> boxes;  // every person, by rows from the top, each row from the left
  std::vector<GapLine> gap_lines;
  std::vector<RowLine> row_lines;
  std::vector<Bracket> brackets;
};

// The wall of every person of the family, in generations: each person
// below their parents (one row below both where the ties allow, lower
// where a tie asks for more), the two partners of a couple side by side in
// one row wherever they can be, their children's lines from the place
// between them, people who married in beside their partner. Each person
// stands once. Families without a tie between them stand side by side, in
// the order of their first person. Lines cross as little as a bounded
// number of sweeps can make them; no box crosses the edge of a tile.
WallLayout lay_out_wall(const Family& family);

// How many pairs of the wall's lines cross, counted gap by gap: two lines
// of the same gap cross where their order at the top is the opposite of
// their order at the bottom; a bracket crosses each line that goes down
// from between its ends, and each bracket of its gap whose ends alternate
// with its own.
long wall_crossings(const WallLayout& layout);

}  // namespace kinlist
