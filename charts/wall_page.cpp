#include "charts/wall_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "charts/chart_html.h"
#include "charts/chart_showing.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "charts/svg_number.h"
#include "charts/wall_layout.h"
#include "charts/wall_sizes.h"
#include "charts/wall_tile_lines.h"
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

void append_integer(std::string& out, std::uint64_t value) {
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

// The text of a path, its pieces of a few bytes each (the most part of the
// wall's bytes) written into a block of its own, which goes to the page a
// block at a time.
class PathText {
 public:
  explicit PathText(std::string& out) : out_(out) {}
  PathText(const PathText&) = delete;
  PathText& operator=(const PathText&) = delete;

  void add(char c) {
    make_room(1);
    *at_++ = c;
  }
  void add(std::string_view text) {
    make_room(text.size());
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void number(double value) {
    make_room(svg_number_room);
    at_ = write_svg_number(at_, value);
  }
  // Appends what the block holds to the page.
  void flush() {
    out_.append(block_, at_);
    at_ = block_;
  }

 private:
  void make_room(std::size_t bytes) {
    if (static_cast<std::size_t>(block_ + sizeof block_ - at_) < bytes) flush();
  }

  std::string& out_;
  char block_[4096];
  char* at_ = block_;
};

// A number as write_svg_number() writes it, kept to be written again.
class SvgNumber {
 public:
  explicit SvgNumber(double value) : end_(write_svg_number(text_, value)) {}
  std::string_view text() const { return {text_, static_cast<std::size_t>(end_ - text_)}; }

 private:
  char text_[svg_number_room];
  char* end_;
};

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
    std::vector<WallTileLines::Span> gap, row, bracket;
    for (const WallLayout::GapLine& line : layout.gap_lines) {
      gap.push_back(tile_span(line.row, line.top, line.bottom));
    }
    for (const WallLayout::RowLine& line : layout.row_lines) {
      const bool across = line.kind == WallLayout::RowLine::Kind::marriage;
      row.push_back(tile_span(line.row, line.from, across ? line.to : line.from));
    }
    for (const WallLayout::Bracket& b : layout.brackets) {
      bracket.push_back(tile_span(b.row, b.from, b.to));
    }
    gap_lines_ = WallTileLines(layout.rows + 1, gap);
    row_lines_ = WallTileLines(layout.rows + 1, row);
    brackets_ = WallTileLines(layout.rows + 1, bracket);
  }

  // The tiles, handing `html` to `take` after a tile wherever it holds
  // `piece_size` bytes or more.
  void append_wall(std::string& html, std::size_t piece_size, const TakeWallPiece& take) {
    html += "<div class=\"wall\">\r\n";
    for (std::size_t band = 0; band < tiles_.pages.size(); ++band) {
      for (std::size_t column = 0; column < tiles_.pages[band].size(); ++column) {
        if (tiles_.pages[band][column] == 0) continue;
        append_tile(html, band, column);
        if (html.size() >= piece_size) {
          take(std::move(html));
          html.clear();
          html.reserve(piece_size + piece_size / 4);
        }
      }
    }
    html += "</div>\r\n";
  }

 private:
  int page_of(std::size_t band, std::size_t column) const { return tiles_.pages[band][column]; }

  void append_tile(std::string& html, std::size_t band, std::size_t column) {
    const int first = tiles_.first_row(band);
    const int rows = tiles_.band_rows[band];
    const std::string name = tile_name(band, column);
    html += "<section class=\"tile\" id=\"tile-";
    html += name;
    html += "\" aria-label=\"";
    html += words_.tile;
    html += ' ';
    html += name;
    html += "\" style=\"grid-area: ";
    append_integer(html, 2 * static_cast<std::uint64_t>(first) + 1);
    html += " / ";
    append_integer(html, column + 1);
    html += " / span ";
    append_integer(html, 2 * static_cast<std::uint64_t>(rows));
    html += "\">\r\n";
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
  // the same width however the row stretches them. Its path is appended
  // after what this writes, and end_svg() ends it, or takes it back where
  // the path is empty.
  std::size_t start_svg(std::string& html, int grid_row, std::size_t column, int height) {
    const std::size_t start = html.size();
    html += "<div class=\"lines\" style=\"grid-row: ";
    append_integer(html, static_cast<std::uint64_t>(grid_row));
    html += "\"><svg viewBox=\"";
    append_integer(html, column * wall_sizes::tile_units);
    html += " 0 ";
    append_integer(html, static_cast<std::uint64_t>(wall_sizes::tile_units));
    html += ' ';
    append_integer(html, static_cast<std::uint64_t>(height));
    html +=
        "\" preserveAspectRatio=\"none\" aria-hidden=\"true\"><path "
        "vector-effect=\"non-scaling-stroke\" d=\"";
    path_start_ = html.size();
    return start;
  }
  void end_svg(std::string& html, std::size_t start) const {
    if (html.size() == path_start_) {
      html.resize(start);
      return;
    }
    html += "\"></path></svg></div>\r\n";
  }

  // The tile columns that a line of a row reaches, from `from` to `to`
  // across: a line on a tile's edge reaches both.
  WallTileLines::Span tile_span(int row, double from, double to) const {
    const double units = wall_sizes::tile_units;
    const int first = std::max(0, static_cast<int>(std::ceil(std::min(from, to) / units)) - 1);
    const int last = std::min(tiles_.columns - 1, static_cast<int>(std::max(from, to) / units));
    return {row, first, last};
  }

  // The gap above `row`: the lines to its boxes, and the brackets below the
  // row above. Each line a curve from the top to the bottom, upright at
  // both ends.
  void append_gap_lines(std::string& html, int row, int grid_row, std::size_t column) {
    const std::size_t start = start_svg(html, grid_row, column, 1);
    PathText path(html);
    const int at = static_cast<int>(column);
    for (const std::size_t b : brackets_.at(row, at)) {
      const WallLayout::Bracket& bracket = layout_.brackets[b];
      path.add('M');
      path.number(bracket.from);
      path.add(" 0V");
      path.number(bracket_depth);
      path.add('H');
      path.number(bracket.to);
      path.add("V0");
    }
    for (const std::size_t l : gap_lines_.at(row, at)) {
      const WallLayout::GapLine& line = layout_.gap_lines[l];
      // Each number written once, and copied where it stands again: the
      // lines of the gaps are most of the wall's bytes.
      const GapHeights& heights = line.from_bracket ? below_bracket_ : below_row_;
      const SvgNumber top(line.top);
      path.add('M');
      path.add(top.text());
      path.add(heights.top);
      if (line.top == line.bottom) {
        path.add("V1");
        continue;
      }
      const SvgNumber bottom(line.bottom);
      path.add('C');
      path.add(top.text());
      path.add(heights.middle);
      path.add(bottom.text());
      path.add(heights.middle);
      path.add(bottom.text());
      path.add(" 1");
    }
    path.flush();
    end_svg(html, start);
  }

  // The lines within a row of boxes, which the boxes cover where they
  // stand: marriages at the middle, stems from them to the bottom, lanes
  // from top to bottom, and the ends of partners' lines from another row.
  void append_row_lines(std::string& html, int row, int grid_row, std::size_t column) {
    const std::size_t start = start_svg(html, grid_row, column, 2);
    PathText path(html);
    for (const std::size_t l : row_lines_.at(row, static_cast<int>(column))) {
      const WallLayout::RowLine& line = layout_.row_lines[l];
      path.add('M');
      path.number(line.from);
      switch (line.kind) {
        case WallLayout::RowLine::Kind::marriage:
          path.add(" 1H");
          path.number(line.to);
          break;
        case WallLayout::RowLine::Kind::stem:
          path.add(" 1V2");
          break;
        case WallLayout::RowLine::Kind::lane:
          path.add(" 0V2");
          break;
        case WallLayout::RowLine::Kind::descent:
          path.add(" 0V1");
          break;
      }
    }
    path.flush();
    end_svg(html, start);
  }

  void append_box(std::string& html, const WallLayout::Box& box, int grid_row,
                  int grid_column) const {
    const Person& person = family_.people[box.person];
    html += "<li class=\"person";
    if (person.page.empty()) html += " no-page";
    // The row and the first column; the style sheet gives the width.
    html += "\" style=\"grid-row: ";
    append_integer(html, static_cast<std::uint64_t>(grid_row));
    html += "; grid-column-start: ";
    append_integer(html, static_cast<std::uint64_t>(grid_column));
    html += "\">";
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
  // The layout's lines that each tile draws.
  WallTileLines gap_lines_, row_lines_, brackets_;
  // Where the lines of a gap begin and bend, below a row or a bracket: " 0"
  // and " 0.5 ", " 0.3" and " 0.65 ".
  struct GapHeights {
    explicit GapHeights(double height) : top(" "), middle(" ") {
      append_svg_number(top, height);
      append_svg_number(middle, (height + 1) / 2);
      middle += ' ';
    }
    std::string top, middle;
  };
  const GapHeights below_row_{0}, below_bracket_{bracket_depth};
  // Where the path of the SVG that start_svg() began starts.
  std::size_t path_start_ = 0;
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

void wall_pieces(const Family& family, const LabelSet& labels, Language language,
                 std::size_t piece_size, const TakeWallPiece& take) {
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
  html.reserve(std::min(family.people.size() * 320 + 4096, piece_size + piece_size / 4));
  append_page_start(html, labels, words.title, true, language);
  html += "<h1 class=\"wall-title\">";
  html += words.title;
  html += "</h1>\r\n";
  append_key(html, family, layout, tiles, words);
  WallWriter writer(family, layout, tiles, names, years, words);
  writer.append_wall(html, piece_size, take);
  append_page_end(html);
  take(std::move(html));
}

std::string wall_page(const Family& family, const LabelSet& labels, Language language) {
  std::string html;
  wall_pieces(family, labels, language, std::numeric_limits<std::size_t>::max() / 2,
              [&html](std::string&& piece) { html = std::move(piece); });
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
