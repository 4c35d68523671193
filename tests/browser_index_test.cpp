// The example family's index and charts as a real browser reads them: the
// real kinlist writes index.htm (and, with --charts, kinlist-charts/) in a
// copy of examples/family, headless Chromium loads them from their file:
// URLs, and the checks run on the DOM that Chromium built.
// So they see what a reader's browser makes of the index (its unclosed FONT
// tags, the table it builds from the chart lines), not the bytes alone.
// Skipped where Chromium is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "dom_tree.h"
#include "headless_chromium.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

struct PageInfo {
  std::string page;
  int info_lines;  // 0: the page shows no info mark
};

// Every page of examples/family in name order, with the lines of its
// residence and documents sections counted by hand from the page: empty
// lines count; lone <BR> lines, ".jpg" placeholder pictures, headings and
// rules do not.
const std::vector<PageInfo> example_pages = {
    {"1779-10-03_wiebe_de_vries.htm", 0},
    {"1808-02-26_douwe_de_vries.htm", 6},
    {"1811-12-02_jacob_visser.htm", 6},
    {"1811_antje_hoekstra.htm", 4},
    {"1815-06-09_maaike_smit.htm", 4},
    {"1838-01-20_willem_mulder.htm", 4},
    {"1840-01-17_sjoerd_de_vries.htm", 4},
    {"1841-03-08_geesje_visser.htm", 5},
    {"1843-07-25_trijntje_visser.htm", 3},
    {"1845-02-19_gerrit_bos.htm", 1},
    {"1866-05-12_wedding_sjoerd_and_trijntje.htm", 2},
    {"1868-04-22_klaas_mulder.htm", 4},
    {"1871-09-30_pieter_de_vries.htm", 6},
    {"1873-02-11_hendrikje_bos.htm", 3},
    {"1897-04-24_wedding_pieter_and_hendrikje.htm", 2},
    {"1898-03-14_jan_de_vries.htm", 5},
    {"1900-11-05_grietje_mulder.htm", 5},
    {"1918-11-11_letter_from_jan.htm", 0},
    {"1923-06-02_wedding_jan_and_grietje.htm", 3},
    {"1924-01-09_pieter_de_vries.htm", 2},
    {"1925-05-01_move_to_groningen.htm", 4},
    {"1926-08-19_anna_de_vries.htm", 11},
};

// Line 3 of the example family's kinlist.txt.
const std::string info_label = "lines info";

// The text as a reader sees it: no-break spaces as blanks, no blanks at
// either end.
std::string shown(std::string text) {
  for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) {
    text.replace(at, 2, " ");
  }
  const std::size_t first = text.find_first_not_of(" \n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

class ExampleIndexInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::filesystem::path> chromium = find_chromium();
    if (!chromium) {
      GTEST_SKIP() << "Chromium is not installed (no chromium on PATH, CHROMIUM not set); "
                      "install Debian's chromium to run the browser checks";
    }
    std::filesystem::copy(source_dir() / "examples" / "family", family_);
    ProcessOptions options;
    options.cwd = family_;
    options.env = {{"COMSPEC", std::nullopt}, {"DISPLAY", std::nullopt}};
    const ProcessResult run = run_process({kinlist_binary()}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    // kinlist returns once its cleanup batch has ended.
    ASSERT_FALSE(std::filesystem::exists(family_ / "dir3.bat")) << "the cleanup still runs";

    const ProcessResult browser =
        dump_dom(*chromium, file_url(family_ / "index.htm"), scratch_ / "chromium");
    ASSERT_EQ(browser.status, 0) << *chromium << " failed:\n" << browser.err;
    ASSERT_NE(browser.out.find("<body"), std::string::npos)
        << "no document from " << *chromium << ":\n"
        << browser.out << browser.err;
    dom_ = parse_dom(browser.out);
  }

  // The links of the entries: all links outside the chart.
  std::vector<const DomNode*> entry_links() const {
    std::vector<const DomNode*> links;
    for (const DomNode* link : elements_named(*dom_, "a")) {
      if (!enclosing(*link, "table")) links.push_back(link);
    }
    return links;
  }

  // The text shown after an entry's link, up to the break that ends the
  // entry: where the info mark stands.
  std::string text_after(const DomNode& link) const {
    const std::vector<const DomNode*> nodes = nodes_in_order(*dom_);
    auto at = std::find(nodes.begin(), nodes.end(), &link) + 1;
    std::string text;
    for (; at != nodes.end() && (*at)->name != "br"; ++at) {
      if ((*at)->is_text() && !is_inside(**at, link)) text += (*at)->text;
    }
    return text;
  }

  TempDir scratch_;
  const std::filesystem::path family_ = scratch_ / "family";
  std::unique_ptr<DomNode> dom_;
};

TEST_F(ExampleIndexInChromium, EveryEntryLinksAnExistingPageInNameOrder) {
  std::vector<std::string> pages_in_directory;
  for (const auto& entry :
       std::filesystem::directory_iterator(source_dir() / "examples" / "family")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".htm") && name != "leeg.htm") pages_in_directory.push_back(name);
  }
  std::sort(pages_in_directory.begin(), pages_in_directory.end());
  std::vector<std::string> pages_in_table;
  for (const PageInfo& page : example_pages) pages_in_table.push_back(page.page);
  ASSERT_EQ(pages_in_table, pages_in_directory)
      << "the table of this test lists other pages than examples/family holds";

  std::vector<std::string> targets;
  for (const DomNode* link : entry_links()) {
    const std::string target = link->attribute("href");
    targets.push_back(target);
    EXPECT_TRUE(std::filesystem::is_regular_file(family_ / target))
        << "entry link to " << target << " leads to no page of the directory";
    EXPECT_EQ(shown(text_of(*link)), target) << "an entry shows its page's name";
  }
  EXPECT_EQ(targets, pages_in_table) << "one entry per page, in name order";
}

TEST_F(ExampleIndexInChromium, InfoMarksShowTheCountedLines) {
  const std::vector<const DomNode*> links = entry_links();
  ASSERT_EQ(links.size(), example_pages.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    const PageInfo& page = example_pages[i];
    SCOPED_TRACE(page.page);
    ASSERT_EQ(links[i]->attribute("href"), page.page);
    const std::string mark =
        page.info_lines > 0 ? "+ " + std::to_string(page.info_lines) + " " + info_label : "";
    EXPECT_EQ(shown(text_after(*links[i])), mark);
  }
}

TEST_F(ExampleIndexInChromium, TheChartIsOneTableOf49RowsOf6CellsFilledToTheLeftMostColumn) {
  const std::vector<const DomNode*> tables = elements_named(*dom_, "table");
  ASSERT_EQ(tables.size(), 1u) << "the chart is the one table of the index, none inside it";
  const std::vector<const DomNode*> rows = elements_named(*tables[0], "tr");
  ASSERT_EQ(rows.size(), 49u);
  std::vector<int> filled_cells(6, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<const DomNode*> cells = child_elements(*rows[r]);
    ASSERT_EQ(cells.size(), 6u) << "row " << r + 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      EXPECT_EQ(cells[c]->name, "td") << "row " << r + 1 << ", cell " << c + 1;
      if (!shown(text_of(*cells[c])).empty()) ++filled_cells[c];
    }
  }
  for (std::size_t c = 0; c < filled_cells.size(); ++c) {
    EXPECT_GT(filled_cells[c], 0) << "column " << c + 1 << " shows no ancestor";
  }
}

TEST_F(ExampleIndexInChromium, TheRootCellLinksTheNewestPage) {
  const std::vector<const DomNode*> tables = elements_named(*dom_, "table");
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<const DomNode*> rows = elements_named(*tables[0], "tr");
  ASSERT_EQ(rows.size(), 49u);
  const std::vector<const DomNode*> cells = child_elements(*rows[24]);
  ASSERT_EQ(cells.size(), 6u);
  const std::vector<const DomNode*> links = elements_named(*cells[5], "a");
  ASSERT_EQ(links.size(), 1u) << "row 25, column 6 holds the root's link";
  const std::string newest = example_pages.back().page;
  EXPECT_EQ(links[0]->attribute("href"), newest);
  EXPECT_EQ(shown(text_of(*links[0])), newest);
  EXPECT_TRUE(std::filesystem::is_regular_file(family_ / newest));
}

// The charts of kinlist --charts as Chromium reads them: one page loaded
// after another, following the links a reader would click.
class ExampleChartsInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = find_chromium();
    if (!chromium_) {
      GTEST_SKIP() << "Chromium is not installed (no chromium on PATH, CHROMIUM not set); "
                      "install Debian's chromium to run the browser checks";
    }
    std::filesystem::copy(source_dir() / "examples" / "family", family_);
    ProcessOptions options;
    options.cwd = family_;
    options.env = {{"COMSPEC", std::nullopt}, {"DISPLAY", std::nullopt}};
    const ProcessResult run = run_process({kinlist_binary(), "--charts"}, options);
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // The document Chromium builds from a file.
  std::unique_ptr<DomNode> load(const std::filesystem::path& file) {
    const std::filesystem::path profile = scratch_ / ("chromium-" + std::to_string(++loads_));
    std::filesystem::create_directory(profile);
    const ProcessResult browser = dump_dom(*chromium_, file_url(file), profile);
    EXPECT_EQ(browser.status, 0) << *chromium_ << " failed:\n" << browser.err;
    EXPECT_NE(browser.out.find("<body"), std::string::npos) << "no document for " << file;
    return parse_dom(browser.out);
  }

  // The links in cell (row, column) of the chart's one table of 49 rows of
  // 6 cells.
  static std::vector<const DomNode*> cell_links(const DomNode& dom, int row, int column) {
    const std::vector<const DomNode*> tables = elements_named(dom, "table");
    EXPECT_EQ(tables.size(), 1u);
    if (tables.size() != 1) return {};
    const std::vector<const DomNode*> rows = elements_named(*tables[0], "tr");
    EXPECT_EQ(rows.size(), 49u);
    if (rows.size() != 49) return {};
    const std::vector<const DomNode*> cells =
        child_elements(*rows[static_cast<std::size_t>(row - 1)]);
    EXPECT_EQ(cells.size(), 6u) << "row " << row;
    if (cells.size() != 6) return {};
    return elements_named(*cells[static_cast<std::size_t>(column - 1)], "a");
  }

  // Where a link of a page in the charts folder leads.
  std::filesystem::path target_of(const DomNode& link) const {
    return (charts_ / link.attribute("href")).lexically_normal();
  }

  std::optional<std::filesystem::path> chromium_;
  TempDir scratch_;
  const std::filesystem::path family_ = scratch_ / "family";
  const std::filesystem::path charts_ = family_ / "kinlist-charts";
  int loads_ = 0;
};

TEST_F(ExampleChartsInChromium, AWalkFromTheNewestChartUpToTheOldestAncestor) {
  // Each chart's first parent, row 13 of column 5, from the newest page up
  // to the oldest ancestor with a page.
  const std::vector<std::string> fathers = {
      "1926-08-19_anna_de_vries.htm",   "1898-03-14_jan_de_vries.htm",
      "1871-09-30_pieter_de_vries.htm", "1840-01-17_sjoerd_de_vries.htm",
      "1808-02-26_douwe_de_vries.htm",  "1779-10-03_wiebe_de_vries.htm",
  };
  std::filesystem::path chart = charts_ / fathers.front();
  for (std::size_t step = 0; step < fathers.size(); ++step) {
    SCOPED_TRACE(fathers[step]);
    ASSERT_EQ(chart, charts_ / fathers[step]);
    const std::unique_ptr<DomNode> dom = load(chart);

    // The heading names the page and links to it; the head links the index.
    std::vector<std::string> targets_outside_table;
    for (const DomNode* link : elements_named(*dom, "a")) {
      if (enclosing(*link, "table")) continue;
      EXPECT_TRUE(std::filesystem::is_regular_file(target_of(*link))) << target_of(*link);
      targets_outside_table.push_back(target_of(*link).filename().string());
    }
    EXPECT_EQ(targets_outside_table,
              (std::vector<std::string>{"index.htm", "index.htm", fathers[step]}));

    // The root's cell: its chart, then its page.
    const std::vector<const DomNode*> root = cell_links(*dom, 25, 6);
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(shown(text_of(*root[0])), fathers[step]);
    EXPECT_EQ(target_of(*root[0]), chart);
    EXPECT_EQ(target_of(*root[1]), family_ / fathers[step]);

    const std::vector<const DomNode*> father = cell_links(*dom, 13, 5);
    if (step + 1 == fathers.size()) {
      ASSERT_EQ(father.size(), 1u) << "the oldest ancestor's father has no page";
      EXPECT_FALSE(std::filesystem::exists(family_ / father[0]->attribute("href")));
      break;
    }
    ASSERT_EQ(father.size(), 2u) << "the father's chart and his page";
    EXPECT_TRUE(std::filesystem::is_regular_file(target_of(*father[1])));
    chart = target_of(*father[0]);
    ASSERT_TRUE(std::filesystem::is_regular_file(chart)) << chart;
  }
}

TEST_F(ExampleChartsInChromium, TheListOfChartsLinksEveryPageAndItsChart) {
  const std::unique_ptr<DomNode> dom = load(charts_ / "index.htm");
  std::vector<const DomNode*> links = elements_named(*dom, "a");
  ASSERT_EQ(links.size(), 1 + 2 * example_pages.size());
  EXPECT_EQ(target_of(*links[0]), family_ / "index.htm");
  for (std::size_t i = 0; i < example_pages.size(); ++i) {
    const PageInfo& page = example_pages[i];
    SCOPED_TRACE(page.page);
    const DomNode& chart = *links[1 + 2 * i];
    const DomNode& to_page = *links[2 + 2 * i];
    EXPECT_EQ(shown(text_of(chart)), page.page);
    EXPECT_EQ(target_of(chart), charts_ / page.page);
    EXPECT_TRUE(std::filesystem::is_regular_file(target_of(chart)));
    EXPECT_EQ(target_of(to_page), family_ / page.page);
    EXPECT_TRUE(std::filesystem::is_regular_file(target_of(to_page)));
    // The info mark after the two links, as in the index.
    const std::vector<const DomNode*> nodes = nodes_in_order(*dom);
    auto at = std::find(nodes.begin(), nodes.end(), &to_page) + 1;
    std::string after;
    for (; at != nodes.end() && (*at)->name != "br"; ++at) {
      if ((*at)->is_text() && !is_inside(**at, to_page)) after += (*at)->text;
    }
    const std::string mark =
        page.info_lines > 0 ? "+ " + std::to_string(page.info_lines) + " " + info_label : "";
    EXPECT_EQ(shown(after), mark);
  }
}

}  // namespace
}  // namespace kinlist::testing
