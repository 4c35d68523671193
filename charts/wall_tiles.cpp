#include "charts/wall_tiles.h"

#include <algorithm>
#include <cmath>

#include "charts/wall_sizes.h"
#include "pages/text_encoding.h"

namespace kinlist {
namespace {

// The advance of each printable ASCII character in DejaVu Sans Bold, in
// thousandths of an em, from the blank to the tilde.
constexpr int ascii_widths[95] = {
    348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
    1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
    733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
    500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
    716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838};
// The widest letter of DejaVu Sans Bold beyond ASCII, among those of
// Western names.
constexpr int other_width = 1167;

int width_of(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return ascii_widths[code_point - 0x20];
  if (code_point == 0xA0) return ascii_widths[0];  // a no-break space is a blank
  return other_width;
}

}  // namespace

int most_lines(std::string_view text, double width_em) {
  const int room = static_cast<int>(width_em * 1000);
  const int blank = width_of(' ');
  int lines = 0;
  int used = 0;  // on the line so far; 0 before its first word
  std::u32string word;
  const auto place = [&] {
    if (word.empty()) return;
    int width = 0;
    for (const char32_t c : word) width += width_of(c);
    if (used > 0 && used + blank + width <= room) {
      used += blank + width;
    } else {
      // A new line; a word wider than it breaks where the line is full.
      ++lines;
      used = 0;
      for (const char32_t c : word) {
        if (used > 0 && used + width_of(c) > room) {
          ++lines;
          used = 0;
        }
        used += width_of(c);
      }
    }
    word.clear();
  };
  for (const char32_t c : utf8_code_points(text)) {
    if (c == ' ') {
      place();
    } else {
      word += c;
    }
  }
  place();
  return lines;
}

double most_box_height(std::string_view name, std::string_view years) {
  using namespace wall_sizes;
  const int lines = most_lines(name, text_em) + most_lines(years, text_em);
  return 2 * padding_em + 2 * border_em + std::max(lines, 1) * line_em;
}

int WallTiles::first_row(std::size_t band) const {
  int row = 0;
  for (std::size_t b = 0; b < band; ++b) row += band_rows[b];
  return row;
}

std::size_t WallTiles::band_of_row(int row) const {
  std::size_t band = 0;
  for (int first = 0; band < band_rows.size(); ++band) {
    first += band_rows[band];
    if (row < first) break;
  }
  return band;
}

WallTiles tile_wall(const WallLayout& layout, const std::vector<double>& row_heights) {
  using namespace wall_sizes;
  WallTiles tiles;
  double height = 0;
  for (int row = 0; row < layout.rows; ++row) {
    const double pitch = gap_em + row_heights[static_cast<std::size_t>(row)];
    if (tiles.band_rows.empty() || height + pitch > tile_rows_em) {
      tiles.band_rows.push_back(0);
      height = 0;
    }
    ++tiles.band_rows.back();
    height += pitch;
  }
  tiles.columns = std::max(1, (layout.width + tile_units - 1) / tile_units);
  std::vector<std::vector<char>> used(
      tiles.band_rows.size(), std::vector<char>(static_cast<std::size_t>(tiles.columns), 0));
  // Marks the tiles of a row that something from `from` to `to` across
  // reaches.
  const auto mark = [&](int row, double from, double to) {
    std::vector<char>& band = used[tiles.band_of_row(row)];
    const auto first = static_cast<int>(std::floor(std::min(from, to) / tile_units));
    const auto last =
        std::max(first, static_cast<int>(std::ceil(std::max(from, to) / tile_units)) - 1);
    for (int column = std::max(first, 0); column <= std::min(last, tiles.columns - 1); ++column) {
      band[static_cast<std::size_t>(column)] = 1;
    }
  };
  for (const WallLayout::Box& box : layout.boxes) mark(box.row, box.column, box.column + box_units);
  for (const WallLayout::GapLine& line : layout.gap_lines) mark(line.row, line.top, line.bottom);
  for (const WallLayout::RowLine& line : layout.row_lines) {
    mark(line.row, line.from,
         line.kind == WallLayout::RowLine::Kind::marriage ? line.to : line.from);
  }
  for (const WallLayout::Bracket& bracket : layout.brackets) {
    mark(bracket.row, bracket.from, bracket.to);
  }
  for (const std::vector<char>& band : used) {
    std::vector<int>& pages = tiles.pages.emplace_back();
    for (const char tile : band) pages.push_back(tile ? ++tiles.page_count : 0);
  }
  return tiles;
}

std::string tile_name(std::size_t band, std::size_t column) {
  std::string letters;
  for (std::size_t n = band + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters + std::to_string(column + 1);
}

}  // namespace kinlist
