#include "charts/wall_tile_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kinlist {
namespace {

// The lines of `row` that reach `column`, found by looking at every line.
std::vector<std::size_t> reaching(const std::vector<WallTileLines::Span>& spans, int row,
                                  int column) {
  std::vector<std::size_t> lines;
  for (std::size_t line = 0; line < spans.size(); ++line) {
    const WallTileLines::Span& span = spans[line];
    if (span.row == row && span.first <= column && column <= span.last) lines.push_back(line);
  }
  return lines;
}

TEST(WallTileLinesTest, TheLinesThatReachEachColumnInTheirOrder) {
  // Lines of three rows over twelve columns, long and short, some in one
  // column, some reaching none, in no order of their columns; the columns
  // asked from the left, with some left out, as tiles without a page are.
  std::uint64_t dice = 7;
  const auto roll = [&dice](int sides) {
    dice = dice * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((dice >> 33) % static_cast<std::uint64_t>(sides));
  };
  std::vector<WallTileLines::Span> spans = {{0, 3, 2}, {1, 0, 11}, {2, 5, 5}};
  for (int line = 0; line < 200; ++line) {
    const int first = roll(12);
    spans.push_back({roll(3), first, first + roll(4) * roll(4) - 1});
  }
  for (const bool every_column : {true, false}) {
    SCOPED_TRACE(every_column ? "every column" : "some columns left out");
    WallTileLines lines(3, spans);
    for (int column = 0; column < 12; ++column) {
      if (!every_column && column % 3 == 1) continue;
      for (int row = 0; row < 3; ++row) {
        const auto found = lines.at(row, column);
        EXPECT_EQ(std::vector<std::size_t>(found.begin(), found.end()),
                  reaching(spans, row, column))
            << "row " << row << ", column " << column;
        const auto again = lines.at(row, column);
        EXPECT_EQ(again.size(), found.size()) << "the same column asked again";
      }
    }
  }
}

}  // namespace
}  // namespace kinlist
