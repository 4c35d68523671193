#include "charts/wall_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "charts/chart_html.h"
#include "charts/chart_showing.h"
#include "charts/life_span.h"
#include "charts/wall_layout.h"
#include "charts/wall_sizes.h"
#include "charts/wall_tiles.h"
#include "index/name_escapes.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// Every word the wall writes, in one place.
struct WallWords {
  std::string_view title = "The whole family";
  std::string_view link = "The whole family on one wall";
  std::string_view people = "people";
  std::string_view person = "person";
  std::string_view in = "in";
  std::string_view generations = "generations";
  std::string_view generation = "generation";
  std::string_view on_paper = "On paper, A4 landscape";
  std::string_view pages = "pages";
  std::string_view page = "page";
  std::string_view of = "of";
  std::string_view tile = "Tile";
  std::string_view marks = "the marks at the edges of each tile name the tiles that join it there";
  std::string_view in_chart_of = "in the chart of";
};
constexpr WallWords words;

// Where a bracket that joins two partners apart runs below their row, as a
// share of the gap.
constexpr double bracket_depth = 0.3;

// A place as an SVG number: at most three decimals, no trailing zeros.
void append_number(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string_view number = text;
  while (number.ends_with('0')) number.remove_suffix(1);
  if (number.ends_with('.')) number.remove_suffix(1);
  if (number == "-0") number = "0";
  out += number;
}

class WallWriter {
 public:
  WallWriter(const Family& family, const WallLayout& layout, const WallTiles& tiles)
      : family_(family),
        layout_(layout),
        tiles_(tiles),
        showing_(chart_showing(family)),
        gap_lines_(static_cast<std::size_t>(layout.rows)),
        row_lines_(static_cast<std::size_t>(layout.rows)),
        brackets_(static_cast<std::size_t>(layout.rows) + 1) {
    for (std::size_t line = 0; line < layout.gap_lines.size(); ++line) {
      gap_lines_[static_cast<std::size_t>(layout.gap_lines[line].row)].push_back(line);
    }
    for (std::size_t line = 0; line < layout.row_lines.size(); ++line) {
      row_lines_[static_cast<std::size_t>(layout.row_lines[line].row)].push_back(line);
    }
    for (std::size_t bracket = 0; bracket < layout.brackets.size(); ++bracket) {
      brackets_[static_cast<std::size_t>(layout.brackets[bracket].row)].push_back(bracket);
    }
  }

  void append_wall(std::string& html) const {
    html += "<div class=\"wall\">\r\n";
    for (std::size_t band = 0; band < tiles_.pages.size(); ++band) {
      for (std::size_t column = 0; column < tiles_.pages[band].size(); ++column) {
        if (tiles_.pages[band][column] != 0) append_tile(html, band, column);
      }
    }
    html += "</div>\r\n";
  }

 private:
  int page_of(std::size_t band, std::size_t column) const { return tiles_.pages[band][column]; }

  void append_tile(std::string& html, std::size_t band, std::size_t column) const {
    const int first = tiles_.first_row(band);
    const int rows = tiles_.band_rows[band];
    const std::string name = tile_name(band, column);
    html += "<section class=\"tile\" id=\"tile-" + name + "\" aria-label=\"";
    html += words.tile;
    html += " " + name + "\" style=\"grid-area: " + std::to_string(2 * first + 1) + " / " +
            std::to_string(column + 1) + " / span " + std::to_string(2 * rows) + "\">\r\n";
    append_marks(html, band, column);
    for (int row = first; row < first + rows; ++row) {
      append_gap_lines(html, row, 2 * (row - first) + 1, column);
      append_row_lines(html, row, 2 * (row - first) + 2, column);
    }
    html += "<ul class=\"wall-people\">\r\n";
    const int left = static_cast<int>(column) * wall_sizes::tile_units;
    for (const WallLayout::Box& box : layout_.boxes) {
      if (box.row < first || box.row >= first + rows) continue;
      if (box.column < left || box.column >= left + wall_sizes::tile_units) continue;
      append_box(html, box, 2 * (box.row - first) + 2, box.column - left + 1);
    }
    html += "</ul>\r\n</section>\r\n";
  }

  // A mark for each edge where a printed tile joins this one, and one in
  // the corner with the tile's own name and page.
  void append_marks(std::string& html, std::size_t band, std::size_t column) const {
    html += "<p class=\"mark corner\">";
    html += words.tile;
    html += " " + tile_name(band, column) + " &#xB7; ";
    html += words.page;
    html += " " + std::to_string(page_of(band, column)) + " ";
    html += words.of;
    html += " " + std::to_string(tiles_.page_count) + "</p>\r\n";
    // Above and below an arrow points to the tile; at the sides the mark
    // runs along the edge.
    const struct {
      const char* side;
      const char* arrow;
      bool there;
      std::size_t band, column;
    } sides[] = {
        {"up", "&#x25B2; ", band > 0, band - 1, column},
        {"down", "&#x25BC; ", band + 1 < tiles_.pages.size(), band + 1, column},
        {"left", "", column > 0, band, column - 1},
        {"right", "", column + 1 < tiles_.pages[band].size(), band, column + 1},
    };
    for (const auto& side : sides) {
      if (!side.there || page_of(side.band, side.column) == 0) continue;
      html += "<p class=\"mark ";
      html += side.side;
      html += "\">";
      html += side.arrow;
      html += tile_name(side.band, side.column) + " &#xB7; ";
      html += words.page;
      html += " " + std::to_string(page_of(side.band, side.column)) + "</p>\r\n";
    }
  }

  // The lines of a tile in one row of its grid: an SVG whose places are
  // the wall's units across and, down, 0 to `height` for the row, drawn
  // the same width however the row stretches them.
  void append_svg(std::string& html, int grid_row, std::size_t column, int height,
                  const std::string& path) const {
    if (path.empty()) return;
    html += "<div class=\"lines\" style=\"grid-row: " + std::to_string(grid_row) +
            "\"><svg viewBox=\"" + std::to_string(column * wall_sizes::tile_units) + " 0 " +
            std::to_string(wall_sizes::tile_units) + " " + std::to_string(height) +
            "\" preserveAspectRatio=\"none\" aria-hidden=\"true\"><path "
            "vector-effect=\"non-scaling-stroke\" d=\"";
    html += path;
    html += "\"></path></svg></div>\r\n";
  }

  bool reaches(double from, double to, std::size_t column) const {
    const double left = static_cast<double>(column) * wall_sizes::tile_units;
    return std::max(from, to) >= left && std::min(from, to) <= left + wall_sizes::tile_units;
  }

  // The gap above `row`: the lines to its boxes, and the brackets below the
  // row above. Each line a curve from the top to the bottom, upright at
  // both ends.
  void append_gap_lines(std::string& html, int row, int grid_row, std::size_t column) const {
    std::string path;
    for (const std::size_t b : brackets_[static_cast<std::size_t>(row)]) {
      const WallLayout::Bracket& bracket = layout_.brackets[b];
      if (!reaches(bracket.from, bracket.to, column)) continue;
      path += 'M';
      append_number(path, bracket.from);
      path += " 0V";
      append_number(path, bracket_depth);
      path += 'H';
      append_number(path, bracket.to);
      path += "V0";
    }
    for (const std::size_t l : gap_lines_[static_cast<std::size_t>(row)]) {
      const WallLayout::GapLine& line = layout_.gap_lines[l];
      if (!reaches(line.top, line.bottom, column)) continue;
      const double top = line.from_bracket ? bracket_depth : 0;
      path += 'M';
      append_number(path, line.top);
      path += ' ';
      append_number(path, top);
      if (line.top == line.bottom) {
        path += "V1";
        continue;
      }
      path += 'C';
      append_number(path, line.top);
      path += ' ';
      append_number(path, (top + 1) / 2);
      path += ' ';
      append_number(path, line.bottom);
      path += ' ';
      append_number(path, (top + 1) / 2);
      path += ' ';
      append_number(path, line.bottom);
      path += " 1";
    }
    append_svg(html, grid_row, column, 1, path);
  }

  // The lines within a row of boxes, which the boxes cover where they
  // stand: marriages at the middle, stems from them to the bottom, lanes
  // from top to bottom, and the ends of partners' lines from another row.
  void append_row_lines(std::string& html, int row, int grid_row, std::size_t column) const {
    std::string path;
    for (const std::size_t l : row_lines_[static_cast<std::size_t>(row)]) {
      const WallLayout::RowLine& line = layout_.row_lines[l];
      const bool across = line.kind == WallLayout::RowLine::Kind::marriage;
      if (!reaches(line.from, across ? line.to : line.from, column)) continue;
      path += 'M';
      append_number(path, line.from);
      switch (line.kind) {
        case WallLayout::RowLine::Kind::marriage:
          path += " 1H";
          append_number(path, line.to);
          break;
        case WallLayout::RowLine::Kind::stem:
          path += " 1V2";
          break;
        case WallLayout::RowLine::Kind::lane:
          path += " 0V2";
          break;
        case WallLayout::RowLine::Kind::descent:
          path += " 0V1";
          break;
      }
    }
    append_svg(html, grid_row, column, 2, path);
  }

  void append_box(std::string& html, const WallLayout::Box& box, int grid_row,
                  int grid_column) const {
    const Person& person = family_.people[box.person];
    html += "<li class=\"person";
    if (person.page.empty()) html += " no-page";
    // The row and the first column; the style sheet gives the width.
    html += "\" style=\"grid-row: " + std::to_string(grid_row) +
            "; grid-column-start: " + std::to_string(grid_column) + "\">";
    const std::optional<PersonIndex> shown_in = showing_[box.person];
    if (shown_in) {
      html += "<a class=\"name\" href=\"";
      append_name_as_link_target(html, family_.people[*shown_in].page);
      html += "\"";
      if (*shown_in != box.person) {
        html += " title=\"";
        html += words.in_chart_of;
        html += ' ';
        append_name_as_html_text(html, shown_name(family_.people[*shown_in]));
        html += "\"";
      }
      html += ">";
    } else {
      html += "<span class=\"name\">";
    }
    append_name_as_html_text(html, name_kept_together(person));
    html += shown_in ? "</a>" : "</span>";
    const std::string years = life_span_text(person);
    if (!years.empty()) {
      html += "<span class=\"years\">";
      append_name_as_html_text(html, years);
      html += "</span>";
    }
    html += "</li>\r\n";
  }

  const Family& family_;
  const WallLayout& layout_;
  const WallTiles& tiles_;
  std::vector<std::optional<PersonIndex>> showing_;
  // The layout's lines by the row they are drawn in.
  std::vector<std::vector<std::size_t>> gap_lines_, row_lines_, brackets_;
};

// "41 people in 7 generations. On paper, A4 landscape: 4 pages; ...".
void append_key(std::string& html, const Family& family, const WallLayout& layout,
                const WallTiles& tiles) {
  const std::size_t people = family.people.size();
  html += "<p class=\"wall-key\">" + std::to_string(people) + " ";
  html += people == 1 ? words.person : words.people;
  html += " ";
  html += words.in;
  html += " " + std::to_string(layout.rows) + " ";
  html += layout.rows == 1 ? words.generation : words.generations;
  html += ". ";
  html += words.on_paper;
  html += ": " + std::to_string(tiles.page_count) + " ";
  html += tiles.page_count == 1 ? words.page : words.pages;
  html += "; ";
  html += words.marks;
  html += ".</p>\r\n";
}

}  // namespace

std::string wall_file_name(const Family& family) {
  const auto named = [](const auto& pages) {
    return std::any_of(pages.begin(), pages.end(),
                       [](const auto& page) { return page.page == chart_wall_name; });
  };
  return named(family.people) || named(family.event_pages) ? chart_wall_other_name
                                                           : chart_wall_name;
}

std::string wall_page(const Family& family, const LabelSet& labels) {
  const WallLayout layout = lay_out_wall(family);
  std::vector<double> heights(static_cast<std::size_t>(layout.rows), 0);
  for (const WallLayout::Box& box : layout.boxes) {
    double& height = heights[static_cast<std::size_t>(box.row)];
    height = std::max(height, most_box_height(family.people[box.person]));
  }
  const WallTiles tiles = tile_wall(layout, heights);
  std::string html;
  html.reserve(family.people.size() * 320 + 4096);
  append_page_start(html, labels, words.title, true);
  html += "<h1 class=\"wall-title\">";
  html += words.title;
  html += "</h1>\r\n";
  append_key(html, family, layout, tiles);
  WallWriter(family, layout, tiles).append_wall(html);
  append_page_end(html);
  return html;
}

void append_wall_link(std::string& html, const Family& family) {
  html += "<p class=\"wall-link\"><a class=\"wall\" href=\"";
  append_name_as_link_target(html, wall_file_name(family));
  html += "\">";
  html += words.link;
  html += "</a></p>\r\n";
}

}  // namespace kinlist
