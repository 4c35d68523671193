#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_list.h"

namespace kinlist {

// The pedigree chart in the making: rows 1 to 49, columns 1 to 6, every
// cell the empty text when the grid is made. Column 6 holds the newest page
// (row 25), each column to the left the parents of the column to its right.
class GenerationGrid {
 public:
  static constexpr int rows = 49;
  static constexpr int columns = 6;
  static constexpr int root_row = 25;
  static constexpr int root_column = columns;

  const std::string& cell(int row, int column) const { return cells_[index(row, column)]; }
  std::string& cell(int row, int column) { return cells_[index(row, column)]; }

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * std::size_t{columns} +
           static_cast<std::size_t>(column - 1);
  }
  std::array<std::string, rows * columns> cells_;
};

// Where the walk of place_generations() found the page of a slot below the
// root, for a reader that explains the chart.
struct SlotPlacement {
  int slot = 0;
  int row = 0;  // 0 when the page was found in no cell
  int column = 0;
  bool parents_placed = false;
};

// Fills the grid from the root (slot 600) downward: each page found in
// columns 2 to 6 gets its two parent texts one column further left. With
// `walk`, every slot the walk handles is added to it, in the walk's order.
void place_generations(GenerationGrid& grid, const PageList& pages, const PageRecords& records,
                       std::vector<SlotPlacement>* walk = nullptr);

// The chart block has 689 lines: the heading, the table's start, for each
// row its start, two lines a cell and its end, and the table's end.
inline constexpr std::size_t generations_chart_line_count =
    2 + GenerationGrid::rows * (2 + 2 * GenerationGrid::columns) + 1;

// The lines of the chart block: the heading (the chart label, a blank and
// the title), then the table of the grid's 49 rows of 6 cells.
std::vector<std::string> generations_chart_lines(const GenerationGrid& grid,
                                                 std::string_view chart_label,
                                                 std::string_view title_text);

// How a cell text is shown: a link when it ends in ".htm", else as it is.
std::string shown_cell_text(std::string_view text);

}  // namespace kinlist
