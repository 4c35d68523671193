#include "index/generations_chart.h"

#include <optional>

#include "index/page_link.h"

namespace kinlist {
namespace {

// The root's two parents stand this many rows above and below it, one
// column to the left.
constexpr int root_parent_offset = 12;

struct ParentOffsets {
  int up;
  int down;
};

// Where the parents of a page found in a column go, one column to the
// left. Column 1 is not searched; the root's column holds only the root,
// whose parents are placed on their own.
constexpr std::array<ParentOffsets, GenerationGrid::columns + 1> offsets_by_column = {
    {{0, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {6, 6}, {0, 0}}};

struct CellPosition {
  int row = 0;
  int column = 0;
};

// The first cell, row by row and within a row from column 2 rightward,
// whose text equals the name; column 1 is never searched.
std::optional<CellPosition> find_in_grid(const GenerationGrid& grid, const std::string& name) {
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    for (int column = 2; column <= GenerationGrid::columns; ++column) {
      if (grid.cell(row, column) == name) return CellPosition{row, column};
    }
  }
  return std::nullopt;
}

}  // namespace

void place_generations(GenerationGrid& grid, const PageList& pages, const PageRecords& records,
                       std::vector<SlotPlacement>* walk) {
  const PageRecord& root = records[last_page_slot];
  constexpr int root_row = GenerationGrid::root_row;
  constexpr int root_column = GenerationGrid::root_column;
  grid.cell(root_row, root_column) = root.page_name;
  grid.cell(root_row - root_parent_offset, root_column - 1) = root.first_parent_text;
  grid.cell(root_row + root_parent_offset, root_column - 1) = root.second_parent_text;

  // From the greatest name downward, so that a child is placed before its
  // parents are looked for.
  for (int slot = last_page_slot - 1; slot >= 0; --slot) {
    if (pages[static_cast<std::size_t>(slot)].empty()) break;
    const PageRecord& record = records[static_cast<std::size_t>(slot)];
    const auto match = find_in_grid(grid, record.page_name);
    if (walk) walk->push_back({slot, match ? match->row : 0, match ? match->column : 0, false});
    if (!match) continue;
    const ParentOffsets offsets = offsets_by_column[static_cast<std::size_t>(match->column)];
    if (offsets.up == 0) continue;  // the root's own cell
    const int upper = match->row - offsets.up;
    const int lower = match->row + offsets.down;
    if (upper >= 1 && lower <= GenerationGrid::rows) {
      grid.cell(upper, match->column - 1) = record.first_parent_text;
      grid.cell(lower, match->column - 1) = record.second_parent_text;
      if (walk) walk->back().parents_placed = true;
    }
  }
}

std::string shown_cell_text(std::string_view text) {
  return text.ends_with(".htm") ? page_link(text) : std::string(text);
}

std::vector<std::string> generations_chart_lines(const GenerationGrid& grid,
                                                 std::string_view chart_label,
                                                 std::string_view title_text) {
  std::vector<std::string> lines;
  lines.reserve(generations_chart_line_count);
  std::string heading(chart_label);
  heading += ' ';
  heading += title_text;
  heading += "<BR>";
  lines.push_back(std::move(heading));
  lines.push_back("<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>");
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    lines.push_back("<TR>");
    for (int column = 1; column <= GenerationGrid::columns; ++column) {
      lines.push_back("<TD WIDTH=\"16%\" VALIGN=\"TOP\">");
      const std::string& text = grid.cell(row, column);
      if (text.empty()) {
        lines.push_back("<FONT FACE=\"Arial\" SIZE=1><P> </TD>");
      } else {
        lines.push_back("<FONT FACE=\"Arial\" SIZE=1><P>" + shown_cell_text(text) + "</FONT></TD>");
      }
    }
    lines.push_back("</TR>");
  }
  lines.push_back("</TABLE>");
  return lines;
}

}  // namespace kinlist
