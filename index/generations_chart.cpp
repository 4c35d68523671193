#include "index/generations_chart.h"

#include <algorithm>
#include <optional>

#include "index/page_link.h"
#include "pages/working_files.h"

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

// The cells that the placement can fill at all in columns 2 to 6, row by
// row and within a row from left to right: the root's cell, its parents'
// and, column by column to the left, the parent cells of each of them. All
// other cells of a grid that starts empty stay empty.
constexpr std::size_t searched_cell_count = 1 + 2 + 4 + 8 + 16;

constexpr std::array<CellPosition, searched_cell_count> searched_cells() {
  bool filled[GenerationGrid::rows + 1][GenerationGrid::columns + 1] = {};
  filled[GenerationGrid::root_row][GenerationGrid::root_column] = true;
  filled[GenerationGrid::root_row - root_parent_offset][GenerationGrid::root_column - 1] = true;
  filled[GenerationGrid::root_row + root_parent_offset][GenerationGrid::root_column - 1] = true;
  for (int column = GenerationGrid::root_column - 1; column >= 2; --column) {
    const ParentOffsets offsets = offsets_by_column[static_cast<std::size_t>(column)];
    for (int row = 1; row <= GenerationGrid::rows; ++row) {
      if (!filled[row][column]) continue;
      filled[row - offsets.up][column - 1] = true;
      filled[row + offsets.down][column - 1] = true;
    }
  }
  std::array<CellPosition, searched_cell_count> cells{};
  std::size_t count = 0;
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    for (int column = 2; column <= GenerationGrid::columns; ++column) {
      if (filled[row][column]) cells[count++] = {row, column};
    }
  }
  return cells;
}

constexpr std::array<CellPosition, searched_cell_count> searched_cell_order = searched_cells();

// The first cell, row by row and within a row from column 2 rightward,
// whose text equals the name; column 1 is never searched. Only the cells
// that can hold a text are looked at: a name is never empty, so no other
// cell can match.
std::optional<CellPosition> find_in_grid(const GenerationGrid& grid, const std::string& name) {
  for (const CellPosition& cell : searched_cell_order) {
    if (grid.cell(cell.row, cell.column) == name) return cell;
  }
  return std::nullopt;
}

// The greatest non-empty text of the searched cells that is not greater
// than `bound`, in the order of the page list; null when there is none.
const std::string* greatest_text_up_to(const GenerationGrid& grid, const std::string& bound) {
  const std::string* greatest = nullptr;
  for (const CellPosition& cell : searched_cell_order) {
    const std::string& text = grid.cell(cell.row, cell.column);
    if (text.empty() || page_name_less(bound, text)) continue;
    if (greatest == nullptr || page_name_less(*greatest, text)) greatest = &text;
  }
  return greatest;
}

// Places the parent texts of a slot's page, where its name is found, and
// says where that was.
SlotPlacement place_parents(GenerationGrid& grid, const PageRecord& record, int slot) {
  SlotPlacement placement{slot};
  // An empty name could only match an empty cell, and the first of those,
  // in row 1, has no row above it for a parent.
  if (record.page_name.empty()) return placement;
  const auto match = find_in_grid(grid, record.page_name);
  if (!match) return placement;
  placement.row = match->row;
  placement.column = match->column;
  const ParentOffsets offsets = offsets_by_column[static_cast<std::size_t>(match->column)];
  if (offsets.up == 0) return placement;  // the root's own cell
  const int upper = match->row - offsets.up;
  const int lower = match->row + offsets.down;
  if (upper >= 1 && lower <= GenerationGrid::rows) {
    grid.cell(upper, match->column - 1) = record.first_parent_text;
    grid.cell(lower, match->column - 1) = record.second_parent_text;
    placement.parents_placed = true;
  }
  return placement;
}

}  // namespace

void place_generations(GenerationGrid& grid, const PageList& pages, const PageRecords& records,
                       int root_slot, std::vector<SlotPlacement>* walk) {
  const PageRecord& root = records[static_cast<std::size_t>(root_slot)];
  constexpr int root_row = GenerationGrid::root_row;
  constexpr int root_column = GenerationGrid::root_column;
  grid.cell(root_row, root_column) = root.page_name;
  grid.cell(root_row - root_parent_offset, root_column - 1) = root.first_parent_text;
  grid.cell(root_row + root_parent_offset, root_column - 1) = root.second_parent_text;

  // The walk goes from the slot below the root down, so that a child is
  // placed before its parents are looked for, and ends at an empty slot.
  // A slot whose name stands in no searched cell changes nothing; as the
  // names fall with the slots, the walk passes over every slot whose name
  // is greater than the greatest text in the grid that could still match,
  // and the cost of a chart follows the texts it holds, not the pages. A
  // reader of the walk is told of every slot, so then none is passed over.
  int slot = root_slot - 1;
  while (slot >= 0) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (name.empty()) break;
    const std::string* candidate = walk ? &name : greatest_text_up_to(grid, name);
    if (candidate == nullptr) break;  // no slot further down can match
    if (*candidate == name) {
      const SlotPlacement placement =
          place_parents(grid, records[static_cast<std::size_t>(slot)], slot);
      if (walk) walk->push_back(placement);
      --slot;
      continue;
    }
    // The highest slot below whose name is not greater than the candidate.
    const auto below = pages.begin() + slot;
    slot = static_cast<int>(std::upper_bound(pages.begin(), below, *candidate,
                                             [](const std::string& a, const std::string& b) {
                                               return page_name_less(a, b);
                                             }) -
                            pages.begin()) -
           1;
  }
}

std::string shown_cell_text(std::string_view text) {
  return text.ends_with(page_ending) ? page_link(text) : std::string(text);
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
  lines.emplace_back("<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>");
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    lines.emplace_back("<TR>");
    for (int column = 1; column <= GenerationGrid::columns; ++column) {
      lines.emplace_back("<TD WIDTH=\"16%\" VALIGN=\"TOP\">");
      const std::string& text = grid.cell(row, column);
      if (text.empty()) {
        lines.emplace_back("<FONT FACE=\"Arial\" SIZE=1><P> </TD>");
      } else {
        lines.push_back("<FONT FACE=\"Arial\" SIZE=1><P>" + shown_cell_text(text) + "</FONT></TD>");
      }
    }
    lines.emplace_back("</TR>");
  }
  lines.emplace_back("</TABLE>");
  return lines;
}

}  // namespace kinlist
