#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// The style sheet of the charts folder, charts.css, which every page of it
// links: the look on screen (the pedigree as boxes joined by lines, read
// from left to right, the first parent above the second), and on paper (A4
// landscape, a pedigree of five generations on the first page, the way down
// from the next, without navigation or the look of links). Without it the
// pages read as nested lists.
std::string_view chart_style();

// The whole style sheet: chart_style() and the rules of the family wall.
std::string chart_style_sheet();

}  // namespace kinlist
