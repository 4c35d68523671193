// The charts of kinlist --charts as a real browser reads, shows and prints
// them: the real kinlist writes kinlist-charts/ in a copy of examples/family
// (or in a made-up family whose pedigree is full), and headless Chromium
// loads the charts from their file: URLs, follows every link as a click
// would, measures the layout in a window of 1280 by 800 pixels, prints them
// to PDF (read back with poppler's pdfinfo and pdftotext) and takes the
// README's pictures of them. Skipped where Chromium is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "dom_tree.h"
#include "headless_chromium.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* no_chromium =
    "Chromium is not installed (no chromium on PATH, CHROMIUM not set); install Debian's "
    "chromium to run the browser checks";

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

const DomNode* with_id(const DomNode& node, const std::string& id) {
  for (const DomNode* element : nodes_in_order(node)) {
    if (!element->is_text() && element->attribute("id") == id) return element;
  }
  return nullptr;
}

// The example family's charts, every one loaded in Chromium with each of
// its links followed.
class ExampleChartsInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<fs::path> chromium = find_chromium();
    if (!chromium) GTEST_SKIP() << no_chromium;
    fs::copy(source_dir() / "examples" / "family", family_);
    const ProcessResult run =
        run_process({kinlist_binary(), "--charts", "-C", family_.string()}, {});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<fs::path> files;
    for (const std::string& name : list_dir(charts_)) {
      if (name.ends_with(".htm")) files.push_back(charts_ / name);
    }
    for (const fs::path& dir : {family_, charts_}) {
      for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = read_file(entry.path());
        files_by_content_[{bytes.size(), content_hash(bytes)}] = entry.path();
      }
    }
    fs::create_directory(scratch_ / "chromium");
    LoadedPages loaded = load_following_links(*chromium, files, scratch_ / "chromium");
    ASSERT_EQ(loaded.run.status, 0) << *chromium << " failed:\n" << loaded.run.err;
    for (std::size_t i = 0; i < files.size(); ++i) {
      pages_[files[i].filename().string()] = std::move(loaded.pages[i]);
    }
  }

  // The file a followed link read, or the empty path where it read none.
  fs::path read_by(const FollowedLink& link) const {
    if (!link.reads_a_file) return {};
    const auto found = files_by_content_.find({link.size, link.hash});
    return found == files_by_content_.end() ? fs::path("(another file)") : found->second;
  }

  // The links of a chart with where each led.
  std::vector<std::pair<const DomNode*, const FollowedLink*>> links_of(
      const std::string& chart) const {
    const LoadedPage& page = pages_.at(chart);
    const std::vector<const DomNode*> anchors = elements_named(*page.dom, "a");
    EXPECT_EQ(anchors.size(), page.links.size());
    std::vector<std::pair<const DomNode*, const FollowedLink*>> links;
    for (std::size_t i = 0; i < anchors.size() && i < page.links.size(); ++i) {
      links.emplace_back(anchors[i], &page.links[i]);
    }
    return links;
  }

  TempDir scratch_;
  const fs::path family_ = scratch_ / "family";
  const fs::path charts_ = family_ / "kinlist-charts";
  std::map<std::pair<std::size_t, std::uint32_t>, fs::path> files_by_content_;
  std::map<std::string, LoadedPage> pages_;
};

TEST_F(ExampleChartsInChromium, EveryLinkOfEveryChartLeadsToAFileOrToAPlaceOfTheChart) {
  ASSERT_EQ(pages_.size(), 24u) << "22 charts, the charts' index and the family wall";
  int followed = 0;
  for (const auto& [chart, page] : pages_) {
    SCOPED_TRACE(chart);
    for (const auto& [link, to] : links_of(chart)) {
      const std::string href = link->attribute("href");
      ++followed;
      if (href.starts_with("#")) {
        EXPECT_TRUE(to->url.ends_with(chart + href)) << to->url;
        EXPECT_NE(with_id(*page.dom, href.substr(1)), nullptr) << href << " is a place of it";
        continue;
      }
      EXPECT_EQ(read_by(*to), (charts_ / href).lexically_normal()) << href << " read " << to->url;
    }
  }
  EXPECT_GT(followed, 400);
}

TEST_F(ExampleChartsInChromium, AWalkUpTheFirstParentsAndDownAgain) {
  // Up: each chart's first parent, the box of place 2, to the oldest
  // ancestor with a page.
  std::vector<std::string> path = {"1926-08-19_anna_de_vries.htm"};
  std::vector<std::string> names;
  for (;;) {
    const LoadedPage& page = pages_.at(path.back());
    names.push_back(shown(text_of(*with_class(*elements_named(*page.dom, "h1").at(0), "name"))));
    const DomNode* father = with_id(*page.dom, "a2");
    ASSERT_NE(father, nullptr) << path.back() << " names a first parent";
    const DomNode* link = with_class(*father, "name");
    if (link->name != "a") break;  // a parent without a page
    const auto links = links_of(path.back());
    const auto followed = std::find_if(links.begin(), links.end(),
                                       [&](const auto& pair) { return pair.first == link; });
    ASSERT_NE(followed, links.end());
    const fs::path next = read_by(*followed->second);
    ASSERT_EQ(next.parent_path(), charts_) << "the father's name leads to his chart";
    path.push_back(next.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Anna Grietje de Vries", "Jan Pieters de Vries",
                                             "Pieter Sjoerds de Vries", "Sjoerd Douwes de Vries",
                                             "Douwe Wiebes de Vries", "Wiebe Douwes de Vries"}));

  // Down again: each chart's way down leads to the chart of the child the
  // walk came from.
  for (std::size_t step = path.size() - 1; step > 0; --step) {
    SCOPED_TRACE(path[step]);
    const DomNode* down = with_class(*pages_.at(path[step]).dom, "down");
    ASSERT_NE(down, nullptr);
    bool found = false;
    for (const auto& [link, to] : links_of(path[step])) {
      found = found || (is_inside(*link, *down) && read_by(*to) == charts_ / path[step - 1]);
    }
    EXPECT_TRUE(found) << "the way down links " << path[step - 1];
  }
}

TEST_F(ExampleChartsInChromium, TheChartsIndexLeadsToEveryChartAndPage) {
  std::set<std::string> charts_reached;
  int pages_reached = 0;
  const LoadedPage& index = pages_.at("index.htm");
  for (const auto& [link, to] : links_of("index.htm")) {
    const std::string css_class = link->attribute("class");
    const fs::path file = read_by(*to);
    if (css_class == "name" || css_class == "relative" || css_class == "wall") {
      EXPECT_EQ(file.parent_path(), charts_) << shown(text_of(*link));
      charts_reached.insert(file.filename().string());
    } else if (css_class == "to-page") {
      EXPECT_EQ(file.parent_path(), family_) << to->url;
      ++pages_reached;
    } else if (link->attribute("href").starts_with("#")) {
      EXPECT_NE(with_id(*index.dom, link->attribute("href").substr(1)), nullptr)
          << "the letter " << shown(text_of(*link));
    } else {
      EXPECT_EQ(file, family_ / "index.htm") << "the link back to the index";
    }
  }
  std::set<std::string> every_chart;
  for (const auto& [chart, page] : pages_) {
    if (chart != "index.htm") every_chart.insert(chart);
  }
  EXPECT_EQ(charts_reached, every_chart);
  EXPECT_EQ(pages_reached, 22) << "each page once, the people's and the event pages";
}

// A family whose pedigree is full to the fifth generation, every one of
// the 31 with a page and a name long enough to need two lines, and the
// person at its root married, with two children.
const std::vector<std::string> given_names = {
    "Bartholomeus", "Wilhelmina", "Hendrikus", "Geertruida", "Sjoerd", "Trijntje", "Johannes",
    "Aaltje",       "Douwe",      "Hendrikje", "Gerrit",     "Maaike", "Wiebe",    "Antje",
    "Jacob",        "Grietje",    "Klaas",     "Neeltje",    "Pieter", "Jantje",   "Willem",
    "Geesje",       "Marten",     "Sytske",    "Harmen",     "Jeltje", "Cornelis", "Froukje",
    "Evert",        "Lijsbeth",   "Reinder",
};
const std::vector<std::string> surnames = {
    "van der Berghuizen", "Hoekstra", "de Vries",      "Wiersma",
    "ter Horst",          "Dijkstra", "van den Brink", "Mulder"};

std::string full_name(int number) {
  return given_names.at(static_cast<std::size_t>(number - 1)) + " Gerritsdochter " +
         surnames[static_cast<std::size_t>(number) % surnames.size()];
}

std::string page_of(int number) {
  int generation = 0;
  for (int n = number; n > 1; n /= 2) ++generation;
  return std::to_string(1990 - 28 * generation - number % 5) + "_person_" + std::to_string(number) +
         ".htm";
}

void write_full_family(const fs::path& dir) {
  fs::create_directory(dir);
  for (int number = 1; number < 32; ++number) {
    const int born = std::stoi(page_of(number).substr(0, 4));
    std::string page = "<TITLE>" + full_name(number) + " (" + std::to_string(born) + "-" +
                       (number == 1 ? "" : std::to_string(born + 71)) + ")</TITLE>\n";
    if (number < 16) {
      page += "<b>parents</b>\n<a href=\"" + page_of(2 * number) +
              "\">father</a>\n<BR>\n<a href=\"" + page_of(2 * number + 1) +
              "\">mother</a>\n<BR>\n<HR>\n";
    }
    if (number == 1) {
      page +=
          "<b>married with</b><BR>\nRixt Hoogland (1991-), 2014 in Leeuwarden<BR>\n<HR>\n"
          "<b>children</b><BR>\nWopke, born 2015<BR>\nBaukje, born 2018<BR>\n<HR>\n";
    }
    write_file(dir / page_of(number), page);
  }
}

class ChartsOnScreenAndPaper : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = find_chromium();
    if (!chromium_) GTEST_SKIP() << no_chromium;
    write_full_family(full_);
    fs::copy(source_dir() / "examples" / "family", example_);
    for (const auto& [dir, arguments] : std::vector<std::pair<fs::path, std::vector<std::string>>>{
             {full_, {"--charts", "--generations", "5"}}, {example_, {"--charts"}}}) {
      std::vector<std::string> argv = {kinlist_binary(), "-C", dir.string()};
      argv.insert(argv.end(), arguments.begin(), arguments.end());
      const ProcessResult run = run_process(argv, {});
      ASSERT_EQ(run.status, 0) << run.err;
    }
  }

  // A fresh scratch folder for one run of Chromium.
  fs::path scratch(const std::string& name) {
    const fs::path folder = scratch_ / name;
    fs::create_directories(folder);
    return folder;
  }

  std::optional<fs::path> chromium_;
  TempDir scratch_;
  const fs::path full_ = scratch_ / "full";
  const fs::path example_ = scratch_ / "example";
};

// The widest the document is, the boxes whose text does not fit them, and
// how many boxes there are, in a window of 1280 by 800.
constexpr std::string_view layout_measure = R"(
const boxes = Array.from(document.querySelectorAll('.box'));
const cut = boxes.filter(box => box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight);
return document.documentElement.scrollWidth + ' ' + cut.length + ' ' + boxes.length;
)";

TEST_F(ChartsOnScreenAndPaper, FiveGenerationsFitAWindowOf1280PixelsAndNoBoxCutsItsText) {
  const struct {
    const char* label;
    fs::path chart;
    int boxes;
  } cases[] = {
      {"a pedigree full to the fifth generation", full_ / "kinlist-charts" / page_of(1), 31},
      {"the example family's newest page, six generations",
       example_ / "kinlist-charts" / "1926-08-19_anna_de_vries.htm", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProcessResult run;
    const auto measured =
        evaluate_in_frame(*chromium_, c.chart, scratch(c.label), 1280, 800, layout_measure, run);
    ASSERT_TRUE(measured) << run.err;
    int width = 0;
    int cut = 0;
    int boxes = 0;
    ASSERT_EQ(std::sscanf(measured->c_str(), "%d %d %d", &width, &cut, &boxes), 3) << *measured;
    EXPECT_LE(width, 1280) << "no scrolling sideways";
    EXPECT_EQ(cut, 0) << "every name and life span fits its box";
    EXPECT_EQ(boxes, c.boxes);
  }
}

// A page's text from a PDF, its blanks and line ends one blank each.
std::string pdf_page_text(const fs::path& pdftotext, const fs::path& pdf, int page) {
  const ProcessResult text = run_process({pdftotext.string(), "-f", std::to_string(page), "-l",
                                          std::to_string(page), "-raw", pdf.string(), "-"},
                                         {});
  EXPECT_EQ(text.status, 0) << text.err;
  return shown(text.out);
}

TEST_F(ChartsOnScreenAndPaper, APrintedChartHasItsPedigreeOnTheFirstPageAndTheWayDownOnTheNext) {
  const auto pdfinfo = find_on_path("pdfinfo");
  const auto pdftotext = find_on_path("pdftotext");
  if (!pdfinfo || !pdftotext) {
    GTEST_SKIP() << "pdfinfo and pdftotext are not installed; install Debian's poppler-utils";
  }
  std::vector<std::string> pedigree;
  for (int number = 1; number < 32; ++number) pedigree.push_back(full_name(number));
  const struct {
    const char* label;
    fs::path chart;
    std::vector<std::string> first_page;
    std::vector<std::string> second_page;
  } cases[] = {
      {"a pedigree full to the fifth generation",
       full_ / "kinlist-charts" / page_of(1),
       pedigree,
       {"Rixt Hoogland", "Wopke", "Baukje"}},
      {"the example family's father of the newest page, six generations",
       example_ / "kinlist-charts" / "1898-03-14_jan_de_vries.htm",
       {"Jan Pieters de Vries", "Pieter Sjoerds de Vries", "Hendrikje Gerrits Bos",
        "Wiebe Douwes de Vries", "Jeltje Post", "Douwe Wiebes", "Aukje Sipkes"},
       {"Grietje Klazes Mulder", "Pieter Jans de Vries", "Anna Grietje de Vries",
        "Hendrik Wiersma"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path pdf = scratch(c.label) / "chart.pdf";
    const ProcessResult print = print_to_pdf(*chromium_, file_url(c.chart), scratch(c.label), pdf);
    ASSERT_TRUE(fs::exists(pdf)) << print.err;
    const ProcessResult info = run_process({pdfinfo->string(), pdf.string()}, {});
    EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       841.92 x 594.96 pts (A4)"), std::string::npos)
        << "A4 landscape: " << info.out;

    const std::string first = pdf_page_text(*pdftotext, pdf, 1);
    const std::string second = pdf_page_text(*pdftotext, pdf, 2);
    for (const std::string& name : c.first_page) {
      EXPECT_NE(first.find(name), std::string::npos) << name << " on the first page: " << first;
    }
    for (const std::string& name : c.second_page) {
      EXPECT_NE(second.find(name), std::string::npos) << name << " on the second page";
      EXPECT_EQ(first.find(name), std::string::npos) << name << " not on the first page";
    }
    for (const char* navigation : {"INDEX", "all charts", " page"}) {
      EXPECT_EQ((first + second).find(navigation), std::string::npos)
          << "no navigation on paper: " << navigation;
    }
  }
}

// The width and height of a PNG file, from its header.
std::pair<int, int> png_size(const fs::path& png) {
  const std::string bytes = read_file(png);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {number(16), number(20)};
}

// The pictures of the README, at 1280 by 800: a chart and the charts'
// index of the example family. KINLIST_SCREENSHOT_DIR names the folder to
// keep them in (docs/make-screenshots.sh sets it to docs/).
TEST_F(ChartsOnScreenAndPaper, ThePicturesOfAChartAndOfTheChartsIndex) {
  const char* keep = std::getenv("KINLIST_SCREENSHOT_DIR");
  const fs::path folder = keep && *keep ? fs::path(keep) : scratch("pictures");
  for (const auto& [page, picture] : std::vector<std::pair<std::string, std::string>>{
           {"1926-08-19_anna_de_vries.htm", "chart.png"}, {"index.htm", "charts-index.png"}}) {
    SCOPED_TRACE(picture);
    const fs::path png = folder / picture;
    const ProcessResult shot = take_screenshot(
        *chromium_, file_url(example_ / "kinlist-charts" / page), scratch(picture), png, 1280, 800);
    EXPECT_EQ(png_size(png), std::make_pair(1280, 800)) << shot.err;
  }
}

}  // namespace
}  // namespace kinlist::testing
