#pragma once

#include <string>

namespace kinlist {

// The rules of the style sheet for the family wall (charts/wall_page.h),
// every size from charts/wall_sizes.h: on screen the tiles side by side in
// one grid, each a grid of the wall's columns whose rows the tiles of a
// band share, so that the lines of one tile meet those of the next; on
// paper each tile a page of its own with its marks. Every line ends with
// CR LF.
std::string wall_style();

}  // namespace kinlist
