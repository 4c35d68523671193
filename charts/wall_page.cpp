#include "charts/wall_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "charts/adjacency.h"
#include "charts/chart_html.h"
#include "charts/chart_showing.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "charts/wall_layout.h"
#include "charts/wall_sizes.h"
#include "charts/wall_tiles.h"
#include "pages/name_escapes.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// Every word the wall writes, in its language.
struct WallWords {
  explicit WallWords(Language language)
      : title(chart_word(Meaning::wall_title, language)),
        link(chart_word(Meaning::wall_link, language)),
        people(chart_word(Meaning::wall_people, language)),
        person(chart_word(Meaning::wall_person, language)),
        in(chart_word(Meaning::wall_in, language)),
        generations(chart_word(Meaning::wall_generations, language)),
        generation(chart_word(Meaning::wall_generation, language)),
        on_paper(chart_word(Meaning::wall_on_paper, language)),
        pages(chart_word(Meaning::wall_paper_pages, language)),
        page(chart_word(Meaning::wall_paper_page, language)),
        of(chart_word(Meaning::wall_of, language)),
        tile(chart_word(Meaning::wall_tile, language)),
        marks(chart_word(Meaning::wall_marks, language)),
        in_chart_of(chart_word(Meaning::in_chart_of, language)) {}

  std::string_view title, link, people, person, in, generations, generation, on_paper, pages, page,
      of, tile, marks, in_chart_of;
};

// Where a bracket that joins two partners apart runs below their row, as a
// share of the gap.
constexpr double bracket_depth = 0.3;

// A place as an SVG number, as short as it can be written ("12.5").
void append_number(std::string& out, double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

class WallWriter {
 public:
  WallWriter(const Family& family, const WallLayout& layout, const WallTiles& tiles,
             const std::vector<std::string>& names, const std::vector<std::string>& years,
             const WallWords& words)
      : words_(words),
        family_(family),
        layout_(layout),
        tiles_(tiles),
        names_(names),
        years_(years),
        showing_(chart_showing(family)) {
    std::vector<std::pair<std::size_t, std::size_t>> gap, row, bracket;
    for (std::size_t at = 0; at < layout.gap_lines.size(); ++at) {
      const WallLayout::GapLine& line = layout.gap_lines[at];
      add_to_tiles(gap, at, line.row, line.top, line.bottom);
    }
    for (std::size_t at = 0; at < layout.row_lines.size(); ++at) {
      const WallLayout::RowLine& line = layout.row_lines[at];
      const bool across = line.kind == WallLayout::RowLine::Kind::marriage;
      add_to_tiles(row, at, line.row, line.from, across ? line.to : line.from);
    }
    for (std::size_t at = 0; at < layout.brackets.size(); ++at) {
      const WallLayout::Bracket& b = layout.brackets[at];
      add_to_tiles(bracket, at, b.row, b.from, b.to);
    }
    const std::size_t cells = static_cast<std::size_t>(layout.rows + 1) * columns();
    gap_lines_ = Adjacency(cells, gap);
    row_lines_ = Adjacency(cells, row);
    brackets_ = Adjacency(cells, bracket);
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
    html += words_.tile;
    html += " " + name + "\" style=\"grid-area: " + std::to_string(2 * first + 1) + " / " +
            std::to_string(column + 1) + " / span " + std::to_string(2 * rows) + "\">\r\n";
    append_marks(html, band, column);
    for (int row = first; row < first + rows; ++row) {
      append_gap_lines(html, row, 2 * (row - first) + 1, column);
      append_row_lines(html, row, 2 * (row - first) + 2, column);
    }
    html += "<ul class=\"wall-people\">\r\n";
    const int left = static_cast<int>(column) * wall_sizes::tile_units;
    // The boxes stand by rows, each row from the left.
    for (int row = first; row < first + rows; ++row) {
      const auto by_place = [](const WallLayout::Box& box, std::pair<int, int> place) {
        return std::make_pair(box.row, box.column) < place;
      };
      auto box = std::lower_bound(layout_.boxes.begin(), layout_.boxes.end(),
                                  std::make_pair(row, left), by_place);
      for (; box != layout_.boxes.end() && box->row == row &&
             box->column < left + wall_sizes::tile_units;
           ++box) {
        append_box(html, *box, 2 * (row - first) + 2, box->column - left + 1);
      }
    }
    html += "</ul>\r\n</section>\r\n";
  }

  // A mark for each edge where a printed tile joins this one, and one in
  // the corner with the tile's own name and page.
  void append_marks(std::string& html, std::size_t band, std::size_t column) const {
    html += "<p class=\"mark corner\">";
    html += words_.tile;
    html += " " + tile_name(band, column) + " &#xB7; ";
    html += words_.page;
    html += " " + std::to_string(page_of(band, column)) + " ";
    html += words_.of;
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
      html += words_.page;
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

  std::size_t columns() const { return static_cast<std::size_t>(tiles_.columns); }
  std::size_t cell(int row, std::size_t column) const {
    return static_cast<std::size_t>(row) * columns() + column;
  }

  // Files a line of a row under each tile whose columns it reaches, from
  // `from` to `to` across: a line on a tile's edge under both.
  void add_to_tiles(std::vector<std::pair<std::size_t, std::size_t>>& cells, std::size_t line,
                    int row, double from, double to) const {
    const double units = wall_sizes::tile_units;
    const int first = std::max(0, static_cast<int>(std::ceil(std::min(from, to) / units)) - 1);
    const int last = std::min(tiles_.columns - 1, static_cast<int>(std::max(from, to) / units));
    for (int column = first; column <= last; ++column) {
      cells.emplace_back(cell(row, static_cast<std::size_t>(column)), line);
    }
  }

  // The gap above `row`: the lines to its boxes, and the brackets below the
  // row above. Each line a curve from the top to the bottom, upright at
  // both ends.
  void append_gap_lines(std::string& html, int row, int grid_row, std::size_t column) const {
    std::string path;
    for (const std::size_t b : brackets_[cell(row, column)]) {
      const WallLayout::Bracket& bracket = layout_.brackets[b];
      path += 'M';
      append_number(path, bracket.from);
      path += " 0V";
      append_number(path, bracket_depth);
      path += 'H';
      append_number(path, bracket.to);
      path += "V0";
    }
    for (const std::size_t l : gap_lines_[cell(row, column)]) {
      const WallLayout::GapLine& line = layout_.gap_lines[l];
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
    for (const std::size_t l : row_lines_[cell(row, column)]) {
      const WallLayout::RowLine& line = layout_.row_lines[l];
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
        html += words_.in_chart_of;
        html += ' ';
        append_name_as_html_text(html, shown_name(family_.people[*shown_in]));
        html += "\"";
      }
      html += ">";
    } else {
      html += "<span class=\"name\">";
    }
    append_name_as_html_text(html, names_[box.person]);
    html += shown_in ? "</a>" : "</span>";
    const std::string& years = years_[box.person];
    if (!years.empty()) {
      html += "<span class=\"years\">";
      append_name_as_html_text(html, years);
      html += "</span>";
    }
    html += "</li>\r\n";
  }

  const WallWords& words_;
  const Family& family_;
  const WallLayout& layout_;
  const WallTiles& tiles_;
  const std::vector<std::string>& names_;  // each person's name and life span, as a box has them
  const std::vector<std::string>& years_;
  std::vector<std::optional<PersonIndex>> showing_;
  // The layout's lines under each row and tile column they are drawn in.
  Adjacency gap_lines_, row_lines_, brackets_;
};

// "41 people in 7 generations. On paper, A4 landscape: 4 pages; ...".
void append_key(std::string& html, const Family& family, const WallLayout& layout,
                const WallTiles& tiles, const WallWords& words) {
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

std::string wall_page(const Family& family, const LabelSet& labels, Language language) {
  const WallWords words(language);
  const WallLayout layout = lay_out_wall(family);
  std::vector<std::string> names, years;
  names.reserve(family.people.size());
  years.reserve(family.people.size());
  for (const Person& person : family.people) {
    names.push_back(name_kept_together(person));
    years.push_back(life_span_text(person, language));
  }
  std::vector<double> heights(static_cast<std::size_t>(layout.rows), 0);
  for (const WallLayout::Box& box : layout.boxes) {
    double& height = heights[static_cast<std::size_t>(box.row)];
    height = std::max(height, most_box_height(names[box.person], years[box.person]));
  }
  const WallTiles tiles = tile_wall(layout, heights);
  std::string html;
  html.reserve(family.people.size() * 320 + 4096);
  append_page_start(html, labels, words.title, true, language);
  html += "<h1 class=\"wall-title\">";
  html += words.title;
  html += "</h1>\r\n";
  append_key(html, family, layout, tiles, words);
  WallWriter(family, layout, tiles, names, years, words).append_wall(html);
  append_page_end(html);
  return html;
}

void append_wall_link(std::string& html, const Family& family, Language language) {
  html += "<p class=\"wall-link\"><a class=\"wall\" href=\"";
  append_name_as_link_target(html, wall_file_name(family));
  html += "\">";
  html += chart_word(Meaning::wall_link, language);
  html += "</a></p>\r\n";
}

}  // namespace kinlist
