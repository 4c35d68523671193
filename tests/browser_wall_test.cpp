// The family wall, kinlist-charts/family.htm, as a real browser shows and
// prints it: the real kinlist writes the charts of examples/family and of a
// made-up family of 1,500 people (tests/made_up_family.h), and headless
// Chromium measures the wall in a frame (no two boxes overlap, no text is
// cut, each line meets the boxes where they stand), follows its links, and
// prints it to PDF, read back with poppler's pdfinfo, pdftotext and
// pdftohtml: the pages the README gives, each person on exactly one of
// them, each page's marks naming the pages that join it, no name smaller
// than 8 points. It also takes the README's pictures of the wall. Skipped
// where Chromium is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "dom_tree.h"
#include "headless_chromium.h"
#include "made_up_family.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;

// The pages the README gives for the two walls printed on A4 landscape.
constexpr int example_pages = 2;
constexpr int made_up_pages = 101;
constexpr int made_up_people = 1500;

// The text as a reader sees it: every run of blanks, line ends and
// no-break spaces one blank, none at either end.
std::string shown(const std::string& text) {
  std::string words;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool no_break = text.compare(at, 2, "\xC2\xA0") == 0;
    const bool blank = no_break || text[at] == ' ' || text[at] == '\n' || text[at] == '\r';
    if (no_break) ++at;
    if (!blank) {
      words += text[at];
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

struct Wall {
  const char* label;
  fs::path folder;
  int pages;
};

class WallInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = find_chromium();
    if (!chromium_) {
      GTEST_SKIP() << "Chromium is not installed (no chromium on PATH, CHROMIUM not set); "
                      "install Debian's chromium to run the browser checks";
    }
    fs::copy(source_dir() / "examples" / "family", example_);
    fs::create_directory(made_up_);
    for (const MadeUpPage& page : made_up_family(made_up_people, 1)) {
      write_file(made_up_ / page.name, page.bytes);
    }
    for (const fs::path& folder : {example_, made_up_}) {
      const ProcessResult run =
          run_process({kinlist_binary(), "--charts", "-C", folder.string()}, {});
      ASSERT_EQ(run.status, 0) << run.err;
    }
  }

  fs::path scratch(const std::string& name) {
    const fs::path folder = scratch_ / "chromium" / name;
    fs::create_directories(folder);
    return folder;
  }

  std::vector<Wall> walls() const {
    return {{"the example family", example_, example_pages},
            {"a made-up family of 1,500 people", made_up_, made_up_pages}};
  }

  std::optional<fs::path> chromium_;
  TempDir scratch_;
  const fs::path example_ = scratch_ / "example";
  const fs::path made_up_ = scratch_ / "made-up";
};

// In a frame of 1280 by 800: the boxes, those that overlap another, those
// whose text does not fit; the ends of the lines in the gaps, as SVG places
// them, those that meet no row of boxes, those that meet a box other than
// at the middle of its top or bottom.
constexpr std::string_view wall_measure = R"(
const boxes = Array.from(document.querySelectorAll('.tile .person'));
const rects = boxes.map(b => b.getBoundingClientRect());
const order = rects.map((r, i) => i).sort((i, j) => rects[i].top - rects[j].top);
let overlaps = 0;
for (let a = 0; a < order.length; ++a) {
  for (let b = a + 1; b < order.length; ++b) {
    const p = rects[order[a]], q = rects[order[b]];
    if (q.top >= p.bottom - 0.5) break;
    if (q.left < p.right - 0.5 && p.left < q.right - 0.5) ++overlaps;
  }
}
const cut = boxes.filter(b => b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight);
const near = (a, b) => Math.abs(a - b) <= 1.5;
let ends = 0, astray = 0, aside = 0;
for (const svg of document.querySelectorAll('.tile .lines svg')) {
  const box = svg.viewBox.baseVal;
  if (box.height !== 1) continue;
  const rect = svg.getBoundingClientRect();
  const at = (x, y) => [rect.left + (x - box.x) * rect.width / box.width,
                        rect.top + (y - box.y) * rect.height / box.height];
  const path = svg.querySelector('path').getAttribute('d');
  for (const part of path.split('M').slice(1)) {
    const numbers = part.match(/-?[0-9.]+/g).map(Number);
    if (part.includes('H')) continue;  // a bracket between partners apart
    const end = part.includes('C') ? numbers[numbers.length - 2] : numbers[0];
    const lines = [[numbers[0], numbers[1], 'bottom'], [end, 1, 'top']];
    for (const [x, y, edge] of lines) {
      if (y !== 0 && y !== 1) continue;
      const [px, py] = at(x, y);
      if (px < rect.left - 0.5 || px > rect.right + 0.5) continue;  // in the next tile
      ++ends;
      const row = rects.filter(r => near(r[edge], py));
      if (row.length === 0) { ++astray; continue; }
      const on = row.find(r => px > r.left + 1 && px < r.right - 1);
      if (on && !near((on.left + on.right) / 2, px) && edge === 'top') ++aside;
    }
  }
}
return [boxes.length, overlaps, cut.length, ends, astray, aside].join(' ');
)";

TEST_F(WallInChromium, NoBoxesOverlapNoTextIsCutAndTheLinesMeetTheBoxes) {
  for (const Wall& wall : walls()) {
    SCOPED_TRACE(wall.label);
    ProcessResult run;
    const auto measured =
        evaluate_in_frame(*chromium_, wall.folder / "kinlist-charts" / "family.htm",
                          scratch(wall.label), 1280, 800, wall_measure, run);
    ASSERT_TRUE(measured) << run.err;
    std::istringstream numbers(*measured);
    int boxes = 0, overlaps = 0, cut = 0, ends = 0, astray = 0, aside = 0;
    numbers >> boxes >> overlaps >> cut >> ends >> astray >> aside;
    EXPECT_EQ(boxes, wall.folder == made_up_ ? made_up_people : 41) << "everyone once";
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(cut, 0) << "every name and life span fits its box";
    EXPECT_GT(ends, boxes) << *measured;
    EXPECT_EQ(astray, 0)
        << "each line ends at the bottom of a row of boxes and the top of the next";
    EXPECT_EQ(aside, 0) << "a line into a box meets the middle of its top";
  }
}

TEST_F(WallInChromium, EveryLinkLeadsToAChart) {
  for (const Wall& wall : walls()) {
    SCOPED_TRACE(wall.label);
    const fs::path charts = wall.folder / "kinlist-charts";
    std::map<std::pair<std::size_t, std::uint32_t>, fs::path> files;
    for (const auto& entry : fs::directory_iterator(charts)) {
      const std::string bytes = read_file(entry.path());
      files[{bytes.size(), content_hash(bytes)}] = entry.path();
    }
    const LoadedPages loaded =
        load_following_links(*chromium_, {charts / "family.htm"}, scratch(wall.label));
    ASSERT_EQ(loaded.run.status, 0) << loaded.run.err;
    const LoadedPage& page = loaded.pages.at(0);
    const auto anchors = elements_named(*page.dom, "a");
    ASSERT_EQ(anchors.size(), page.links.size());
    int names = 0;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      const FollowedLink& link = page.links[i];
      ASSERT_TRUE(link.reads_a_file) << link.url;
      const auto file = files.find({link.size, link.hash});
      if (anchors[i]->attribute("class") != "name") continue;
      ++names;
      ASSERT_NE(file, files.end()) << link.url << " is a file of the charts";
      EXPECT_NE(file->second.filename(), "index.htm") << link.url << " is a person's chart";
      EXPECT_NE(file->second.filename(), "charts.css");
    }
    EXPECT_GT(names, wall.folder == made_up_ ? 1000 : 30);
  }
}

std::vector<std::string> pdf_pages(const fs::path& pdftotext, const fs::path& pdf) {
  const ProcessResult text = run_process({pdftotext.string(), "-raw", pdf.string(), "-"}, {});
  EXPECT_EQ(text.status, 0) << text.err;
  std::vector<std::string> pages;
  std::string page;
  for (const char c : text.out) {
    if (c == '\f') {
      pages.push_back(shown(page));
      page.clear();
    } else {
      page += c;
    }
  }
  return pages;
}

// How often `text` stands in `page` as whole words.
int times_in(const std::string& page, const std::string& text) {
  int times = 0;
  for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) {
    const bool starts = at == 0 || page[at - 1] == ' ';
    const bool ends = at + text.size() == page.size() || page[at + text.size()] == ' ';
    times += starts && ends;
  }
  return times;
}

// What each box of the wall says, from the document Chromium builds of it.
std::vector<std::string> box_texts(const fs::path& chromium, const fs::path& wall,
                                   const fs::path& scratch) {
  std::vector<std::string> texts;
  const ProcessResult run = dump_dom(chromium, file_url(wall), scratch);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto dom = parse_dom(run.out);
  for (const DomNode* item : elements_named(*dom, "li")) {
    std::string text;
    for (const DomNode* part : nodes_in_order(*item)) {
      if (part->is_text()) continue;
      const std::string css_class = part->attribute("class");
      if (css_class == "name" || css_class == "years") {
        text += (text.empty() ? "" : " ") + shown(text_of(*part));
      }
    }
    texts.push_back(text);
  }
  return texts;
}

TEST_F(WallInChromium, PrintedEachPersonStandsOnOnePageOfTheTilesAndTheMarksJoinThem) {
  const auto pdfinfo = find_on_path("pdfinfo");
  const auto pdftotext = find_on_path("pdftotext");
  const auto pdftohtml = find_on_path("pdftohtml");
  if (!pdfinfo || !pdftotext || !pdftohtml) {
    GTEST_SKIP() << "pdfinfo, pdftotext or pdftohtml is not installed; install Debian's "
                    "poppler-utils";
  }
  for (const Wall& wall : walls()) {
    SCOPED_TRACE(wall.label);
    const fs::path pdf = scratch(wall.label) / "wall.pdf";
    const fs::path page = wall.folder / "kinlist-charts" / "family.htm";
    const ProcessResult print = print_to_pdf(*chromium_, file_url(page), scratch(wall.label), pdf);
    ASSERT_TRUE(fs::exists(pdf)) << print.err;
    const ProcessResult info = run_process({pdfinfo->string(), pdf.string()}, {});
    EXPECT_NE(info.out.find("Pages:           " + std::to_string(wall.pages) + "\n"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("Page size:       841.92 x 594.96 pts (A4)"), std::string::npos);
    EXPECT_NE(read_file(page).find(": " + std::to_string(wall.pages) + " pages;"),
              std::string::npos)
        << "the wall says how many pages it prints on";

    const std::vector<std::string> pages = pdf_pages(*pdftotext, pdf);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(wall.pages));
    // Each box once in all, whole on one page: a box cut by a page's edge
    // would stand on none whole, one on two pages twice. Where two boxes
    // say the same, or one what another begins with, both count.
    const std::vector<std::string> texts =
        box_texts(*chromium_, page, scratch(std::string(wall.label) + " dom"));
    std::map<std::string, int> expected;
    for (const std::string& text : texts) {
      for (const std::string& other : texts) expected[text] += times_in(other, text);
    }
    for (const auto& [text, times] : expected) {
      int found = 0;
      for (const std::string& printed : pages) found += times_in(printed, text);
      EXPECT_EQ(found, times) << text;
    }
    // Each page names its tile and page, and each tile beside it that is
    // printed: by band letters and column numbers.
    const std::regex own("^Tile ([A-Z]+)([0-9]+) · page ([0-9]+) of ([0-9]+)");
    std::map<std::pair<std::string, int>, int> page_of;
    for (std::size_t at = 0; at < pages.size(); ++at) {
      std::smatch tile;
      ASSERT_TRUE(std::regex_search(pages[at], tile, own)) << pages[at].substr(0, 80);
      EXPECT_EQ(std::stoi(tile[3]), static_cast<int>(at + 1));
      EXPECT_EQ(std::stoi(tile[4]), wall.pages);
      page_of[{tile[1], std::stoi(tile[2])}] = static_cast<int>(at + 1);
    }
    for (const auto& [tile, number] : page_of) {
      const std::string& band = tile.first;
      const auto next_band = [](std::string letters, int step) {
        return letters.size() == 1 ? std::string(1, static_cast<char>(letters[0] + step)) : letters;
      };
      const std::vector<std::pair<std::string, int>> beside = {{next_band(band, -1), tile.second},
                                                               {next_band(band, 1), tile.second},
                                                               {band, tile.second - 1},
                                                               {band, tile.second + 1}};
      for (const auto& other : beside) {
        const auto printed = page_of.find(other);
        if (printed == page_of.end()) continue;
        const std::string mark = other.first + std::to_string(other.second) + " · page " +
                                 std::to_string(printed->second);
        EXPECT_EQ(times_in(pages[static_cast<std::size_t>(number - 1)], mark), 1)
            << "page " << number << " names " << mark;
      }
    }
    // The sizes of type of the print, in points.
    const ProcessResult fonts =
        run_process({pdftohtml->string(), "-xml", "-i", "-stdout", "-zoom", "1", pdf.string()}, {});
    const std::regex size("<fontspec [^>]*size=\"([0-9.]+)\"");
    int sizes = 0;
    for (std::sregex_iterator at(fonts.out.begin(), fonts.out.end(), size), end; at != end; ++at) {
      ++sizes;
      EXPECT_GE(std::stod((*at)[1]), 8) << "no text smaller than 8 points";
    }
    EXPECT_GT(sizes, 0) << fonts.err;
  }
}

// The width and height of a PNG file, from its header.
std::pair<int, int> png_size(const fs::path& png) {
  const std::string bytes = read_file(png);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
  };
  return {number(16), number(20)};
}

// The pictures of the README: the example family's wall whole, and its
// first tile as printed. KINLIST_SCREENSHOT_DIR names the folder to keep
// them in (docs/make-screenshots.sh sets it to docs/).
TEST_F(WallInChromium, ThePicturesOfTheWallAndOfAPrintedTile) {
  const auto pdftoppm = find_on_path("pdftoppm");
  if (!pdftoppm) GTEST_SKIP() << "pdftoppm is not installed; install Debian's poppler-utils";
  const char* keep = std::getenv("KINLIST_SCREENSHOT_DIR");
  const fs::path folder = keep && *keep ? fs::path(keep) : scratch("pictures");
  const fs::path wall = example_ / "kinlist-charts" / "family.htm";
  ProcessResult run;
  const auto size = evaluate_in_frame(
      *chromium_, wall, scratch("size"), 1280, 800,
      "return document.documentElement.scrollWidth + ' ' + document.documentElement.scrollHeight;",
      run);
  ASSERT_TRUE(size) << run.err;
  int width = 0, height = 0;
  std::istringstream(*size) >> width >> height;
  const fs::path png = folder / "wall.png";
  const ProcessResult shot =
      take_screenshot(*chromium_, file_url(wall), scratch("wall"), png, width, height);
  EXPECT_EQ(png_size(png), std::make_pair(width, height)) << shot.err;

  const fs::path pdf = scratch("tile") / "wall.pdf";
  print_to_pdf(*chromium_, file_url(wall), scratch("tile"), pdf);
  const fs::path tile = folder / "wall-tile";
  const ProcessResult render = run_process({pdftoppm->string(), "-f", "1", "-l", "1", "-r", "100",
                                            "-png", "-singlefile", pdf.string(), tile.string()},
                                           {});
  EXPECT_EQ(render.status, 0) << render.err;
  EXPECT_EQ(png_size(folder / "wall-tile.png"), std::make_pair(1170, 827));
}

}  // namespace
}  // namespace kinlist::testing
