#pragma once

// The sizes of the family wall, which its layout, its page and its rules
// of the style sheet share. Across, the wall is a grid of columns of one
// unit; down, a gap for the lines above each row of boxes. The style sheet
// gives every size in em of the wall's own font, so that the wall keeps
// its shape at any size of type: on paper, where that is 8 points, a tile
// of the wall fills a page of A4 landscape.

namespace kinlist::wall_sizes {

// Across, in units.
inline constexpr int box_units = 4;    // a person's box, with the gutter beside it
inline constexpr int lane_units = 1;   // a line's way through a row of boxes
inline constexpr int family_gap = 2;   // between families without a tie
inline constexpr int tile_units = 32;  // a tile, a page on paper

// In em of the wall's font.
inline constexpr double unit_em = 3;        // a column
inline constexpr double gutter_em = 1;      // between two boxes side by side
inline constexpr double gap_em = 2.4;       // the gap for the lines above a row
inline constexpr double line_em = 1.25;     // a line of text in a box
inline constexpr double padding_em = 0.25;  // above and below the text of a box
inline constexpr double inset_em = 0.4;     // left and right of it
inline constexpr double border_em = 0.125;  // a box's border, at most (1px on screen)
inline constexpr double mark_em = 1.6;      // the marks around a tile on paper
// A page of A4 landscape less its margins, in em of 8 points.
inline constexpr double page_margin_mm = 7;
inline constexpr double em_mm = 8 * 25.4 / 72;
inline constexpr double page_width_em = (297 - 2 * page_margin_mm) / em_mm;
inline constexpr double page_height_em = (210 - 2 * page_margin_mm) / em_mm;
// The rows of a tile fill at most this much of it: what is left of the
// page once the marks are drawn, less an em for the rounding of a browser.
inline constexpr double tile_rows_em = page_height_em - 2 * mark_em - 1;

static_assert(tile_units * unit_em + 2 * mark_em <= page_width_em,
              "a tile with its marks fits the width of a page");

// The width within a box that a name has, its text inside the padding and
// the border.
inline constexpr double text_em = box_units * unit_em - gutter_em - 2 * inset_em - 2 * border_em;

}  // namespace kinlist::wall_sizes
