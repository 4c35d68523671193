#include "charts/wall_tile_lines.h"

#include <algorithm>

namespace kinlist {

WallTileLines::WallTileLines(int rows, const std::vector<Span>& spans)
    : spans_(spans), rows_(static_cast<std::size_t>(rows)) {
  for (std::size_t line = 0; line < spans_.size(); ++line) {
    rows_[static_cast<std::size_t>(spans_[line].row)].by_first.push_back(line);
  }
  for (Row& row : rows_) {
    std::stable_sort(
        row.by_first.begin(), row.by_first.end(),
        [this](std::size_t a, std::size_t b) { return spans_[a].first < spans_[b].first; });
  }
}

std::span<const std::size_t> WallTileLines::at(int row_number, int column) {
  Row& row = rows_[static_cast<std::size_t>(row_number)];
  std::erase_if(row.reaching, [&](std::size_t line) { return spans_[line].last < column; });
  const std::size_t kept = row.reaching.size();
  for (; row.next < row.by_first.size() && spans_[row.by_first[row.next]].first <= column;
       ++row.next) {
    const std::size_t line = row.by_first[row.next];
    if (spans_[line].last >= column) row.reaching.push_back(line);
  }
  // The lines that begin here, in their order, among those that go on.
  const auto begun = row.reaching.begin() + static_cast<std::ptrdiff_t>(kept);
  std::sort(begun, row.reaching.end());
  std::inplace_merge(row.reaching.begin(), begun, row.reaching.end());
  return row.reaching;
}

}  // namespace kinlist
