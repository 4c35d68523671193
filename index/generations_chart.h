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

// Fills an empty grid for the page in `root_slot`: its name in row 25 of
// column 6, its parent texts in rows 13 and 37 of column 5; then, from the
// slot below the root down to the first, each page found in columns 2 to 6
// gets its two parent texts one column further left. The index's chart is
// the one of the last slot, which holds the greatest name. The tables are
// as the page pass leaves them: the page list sorted, and each record's
// page name its slot's name. With `walk`, every slot the walk handles is
// added to it, in the walk's order; the walk then passes over no slot.
void place_generations(GenerationGrid& grid, const PageList& pages, const PageRecords& records,
                       int root_slot, std::vector<SlotPlacement>* walk = nullptr);

// The chart block has 689 lines: the heading, the table's start, for each
// row its start, two lines a cell and its end, and the table's end.
inline constexpr std::size_t generations_chart_line_count =
    2 + GenerationGrid::rows * (2 + 2 * GenerationGrid::columns) + 1;

// The lines of the chart block: the heading (the chart label, a blank and
// the title), then the table: its start, for each of the 49 rows its start,
// an opening and a content line for each of its 6 cells and its end, then
// the table's end. An empty cell's content line holds a blank, a non-empty
// cell's its text as shown_cell_text() gives it.
std::vector<std::string> generations_chart_lines(const GenerationGrid& grid,
                                                 std::string_view chart_label,
                                                 std::string_view title_text);

// How a cell text is shown: a link when it ends in ".htm", the name in it
// escaped; any other text, the page author's own HTML, as it is.
std::string shown_cell_text(std::string_view text);

}  // namespace kinlist
