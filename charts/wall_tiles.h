#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charts/wall_layout.h"

// The family wall cut into tiles, each a page on paper: a tile is
// tile_units wide, and holds as many rows (each with the gap above it) as
// fit the height of a page, by the most that their boxes can need.

namespace kinlist {

// How many lines a text (UTF-8) can take in a box's width of `width_em`,
// in bold, broken at blanks (a no-break space holds two words together)
// or, for a word wider than the box, anywhere: each character as wide as
// in DejaVu Sans Bold, the widest of the style sheet's fonts, any beyond
// ASCII as wide as the widest letter of Western names. A browser breaks
// the text into no more lines than this.
int most_lines(std::string_view text, double width_em);

// The most a person's box can need, in em: the lines of their name (as
// name_kept_together() writes it) and of their life span, the padding and
// the border.
double most_box_height(std::string_view name, std::string_view years);

struct WallTiles {
  std::vector<int> band_rows;  // the rows of each band of tiles, from the top
  int columns = 0;             // the tiles across
  // For each band and column, the tile's page on paper, from 1; 0 for an
  // empty tile, which is not printed.
  std::vector<std::vector<int>> pages;
  int page_count = 0;

  int first_row(std::size_t band) const;
  std::size_t band_of_row(int row) const;
};

// The tiles of a wall: bands of rows, the first with the rows that fit the
// height of a tile, by `row_heights` (in em, each row's boxes at their
// most, the gap above not included), and so on; the columns of tile_units.
// A tile with no box and no line is empty. The pages go band by band, each
// from the left.
WallTiles tile_wall(const WallLayout& layout, const std::vector<double>& row_heights);

// A tile's name, as its marks give it: the band's letters (A to Z, then AA
// and on) and the column's number from 1: "B3".
std::string tile_name(std::size_t band, std::size_t column);

}  // namespace kinlist
