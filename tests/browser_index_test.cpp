// The example family's index and charts as a real browser reads them: the
// real kinlist writes index.htm (and, with --charts, kinlist-charts/) in a
// copy of examples/family, headless Chromium loads them from their file:
// URLs, and the checks run on the DOM that Chromium built.
// So they see what a reader's browser makes of the index (its unclosed FONT
// tags, the table it builds from the chart lines), not the bytes alone.
// Then a family of odd and hostile page names, whose every link Chromium
// follows to the file it reads. Skipped where Chromium is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

constexpr const char* no_chromium =
    "Chromium is not installed (no chromium on PATH, CHROMIUM not set); install Debian's "
    "chromium to run the browser checks";

// The real kinlist run in `dir`, with its own interpreter and no display.
ProcessResult run_kinlist_in(const std::filesystem::path& dir,
                             const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> argv = {kinlist_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessOptions options;
  options.cwd = dir;
  options.env = {{"COMSPEC", std::nullopt}, {"DISPLAY", std::nullopt}};
  return run_process(argv, options);
}

class ExampleIndexInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::filesystem::path> chromium = find_chromium();
    if (!chromium) {
      GTEST_SKIP() << no_chromium;
    }
    std::filesystem::copy(source_dir() / "examples" / "family", family_);
    const ProcessResult run = run_kinlist_in(family_);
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

// Page names as families write them, and hostile ones: every link that
// kinlist writes to a page or a chart, followed in Chromium as a click
// would follow it, must read that file, and must show the name as a file
// manager shows it (UTF-8 where the bytes are valid UTF-8, else
// windows-1252); no name may put an element or an attribute into a page.
struct OddName {
  const char* label;
  std::string file;
  std::string shown;  // in UTF-8, as the link's text must read
  // The parents' pages link to it with its bytes as they are, not with
  // percent escapes as an HTML editor writes them.
  bool linked_as_it_is = false;
  // Or with this target, where one is given.
  std::string written_target = {};
};

const std::vector<OddName> odd_names = {
    {"accented, UTF-8 (NFC)", "1850-01-01_jos\xC3\xA9_m\xC3\xBCller.htm",
     "1850-01-01_jos\xC3\xA9_m\xC3\xBCller.htm", true},
    {"accented, windows-1252", "1851-02-02_jos\xE9_m\xFCller.htm",
     "1851-02-02_jos\xC3\xA9_m\xC3\xBCller.htm", true},
    {"accented, UTF-8 in NFD", "1852-03-03_jose\xCC\x81_mu\xCC\x88ller.htm",
     "1852-03-03_jose\xCC\x81_mu\xCC\x88ller.htm"},
    {"an anchor sign", "1860_#2.htm", "1860_#2.htm"},
    {"a question mark", "1861_who?.htm", "1861_who?.htm"},
    {"a per cent sign", "1862_100%.htm", "1862_100%.htm"},
    {"a per cent sign that reads as an escape", "1863_a%41b.htm", "1863_a%41b.htm"},
    {"an ampersand", "1870_jan&grietje.htm", "1870_jan&grietje.htm"},
    {"an ampersand that reads as a reference", "1871_&amp;.htm", "1871_&amp;.htm"},
    {"an ampersand and an anchor sign as an HTML editor writes them", "1873_jan_&_piet_#2.htm",
     "1873_jan_&_piet_#2.htm", false, "1873_jan_&amp;_piet_%232.htm"},
    {"an apostrophe", "1872_o'brien.htm", "1872_o'brien.htm", true},
    {"double quotes with an attribute", "1901_a\"onmouseover=\"alert(1).htm",
     "1901_a\"onmouseover=\"alert(1).htm"},
    {"an element", "1902_<b>bold.htm", "1902_<b>bold.htm"},
    {"a script", "1903_<script>alert(2).htm", "1903_<script>alert(2).htm"},
    {"a greater-than sign", "1904_a>b.htm", "1904_a>b.htm"},
    {"a backslash", "1905_back\\slash.htm", "1905_back\\slash.htm"},
    {"control bytes and DEL", "1906_tab\tone\x01\x7F.htm",
     "1906_tab\xE2\x90\x89one\xE2\x90\x81\xE2\x90\xA1.htm"},
    {"signs a browser reads as they are", "1908_!$()*+,;=@[]^`{|}~.htm",
     "1908_!$()*+,;=@[]^`{|}~.htm", true},
    {"a colon after a date", "1909_10:30.htm", "1909_10:30.htm", true},
    {"a scheme: javascript", "javascript:alert(3).htm", "javascript:alert(3).htm"},
    {"a scheme: mailto", "mailto:jan.htm", "mailto:jan.htm"},
    {"the page's own scheme", "file:jan.htm", "file:jan.htm"},
    {"a drive letter", "C:jan.htm", "C:jan.htm"},
};

// The newest page, whose chart is the index's.
const std::string odd_root = "zzzz_root.htm";

// The name of the person of a page, its title: the name of the page as a
// file manager shows it, after a word that gives it a capital, which a
// person's name has.
std::string person_of(const std::string& shown_name) { return "Person " + shown_name; }

// UTF-8 text as the text of an element.
std::string html_escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// A name with a blank keeps its rule: the listing cuts it at its last
// blank, and the entry shows and links the cut name, which names no file.
const std::string blank_file = "1907_jan de vries.htm";
const std::string blank_cut = "vries.htm";

class OddNamesInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::filesystem::path> chromium = find_chromium();
    if (!chromium) {
      GTEST_SKIP() << no_chromium;
    }
    std::filesystem::create_directory(family_);
    write_family();
    const ProcessResult run = run_kinlist_in(family_, {"--charts"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::filesystem::path> files = {family_ / "index.htm", charts_ / "index.htm",
                                                charts_ / "family.htm"};
    for (const std::string& name : list_dir(charts_)) {
      if (name.ends_with(".htm") && name != "index.htm" && name != "family.htm") {
        files.push_back(charts_ / name);
        charted_pages_.push_back(name);
      }
    }
    for (const std::filesystem::path& dir : {family_, charts_}) {
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = read_file(entry.path());
        files_by_content_[{bytes.size(), content_hash(bytes)}] = entry.path();
      }
    }
    std::filesystem::create_directory(scratch_ / "chromium");
    LoadedPages loaded = load_following_links(*chromium, files, scratch_ / "chromium");
    ASSERT_EQ(loaded.run.status, 0) << *chromium << " failed:\n" << loaded.run.err;
    ASSERT_EQ(loaded.pages.size(), files.size());
    index_ = std::move(loaded.pages[0]);
    list_ = std::move(loaded.pages[1]);
    wall_ = std::move(loaded.pages[2]);
    for (std::size_t i = 0; i < charted_pages_.size(); ++i) {
      charts_by_page_[charted_pages_[i]] = std::move(loaded.pages[3 + i]);
    }
  }

  // Every page links its two parents, as a tree laid out as a heap: the
  // root first, then the names from the greatest down, the parents of the
  // k-th being the (2k + 1)-th and (2k + 2)-th. Each parent's name is less
  // than its child's, so the chart places every one of them; the last page
  // names a parent as plain text, with markup of the page's own.
  void write_family() {
    std::vector<const OddName*> tree;
    for (const OddName& name : odd_names) tree.push_back(&name);
    std::sort(tree.begin(), tree.end(),
              [](const OddName* a, const OddName* b) { return a->file > b->file; });
    std::vector<std::string> files = {odd_root};
    for (const OddName* name : tree) files.push_back(name->file);
    auto parent_line = [&](std::size_t at) -> std::string {
      if (at >= files.size()) return "";
      const OddName* name = tree[at - 1];
      const std::string target = !name->written_target.empty() ? name->written_target
                                 : name->linked_as_it_is       ? name->file
                                                               : url_escaped(name->file);
      return "<a href=\"" + target + "\">a parent</a>\n<BR>\n";
    };
    for (std::size_t k = 0; k < files.size(); ++k) {
      const std::string& name = k == 0 ? odd_root : tree[k - 1]->shown;
      std::string page = "<HTML>\n<HEAD><TITLE>" + html_escaped(person_of(name)) +
                         "</TITLE></HEAD>\n<BODY>\n<b>parents</b>\n";
      page += k + 1 == files.size() ? "Maria, no page<BR>\n" : parent_line(2 * k + 1);
      page += parent_line(2 * k + 2);
      page += "<HR>\n<P>the page of " + url_escaped(files[k]) + "\n</BODY>\n</HTML>\n";
      write_file(family_ / files[k], page);
      pages_.push_back(files[k]);
      shown_[files[k]] = name;
    }
    write_file(family_ / blank_file, "<HTML>\n<P>the page with a blank\n</HTML>\n");
    pages_.push_back(blank_cut);
    shown_[blank_cut] = blank_cut;
    std::sort(pages_.begin(), pages_.end());
  }

  // The file a followed link read, or the empty path where it read none
  // (or none of the directory's or the charts folder's files).
  std::filesystem::path read_by(const FollowedLink& link) const {
    if (!link.reads_a_file) return {};
    const auto found = files_by_content_.find({link.size, link.hash});
    return found == files_by_content_.end() ? std::filesystem::path("(another file)")
                                            : found->second;
  }

  // The page where one stands, the empty path for the cut name.
  std::filesystem::path page_file(const std::string& page) const {
    return page == blank_cut ? std::filesystem::path() : family_ / page;
  }

  // The links of a page with where each one led, those in the chart's
  // table or those outside it.
  static std::vector<std::pair<const DomNode*, const FollowedLink*>> links_of(
      const LoadedPage& page, bool in_table) {
    const std::vector<const DomNode*> anchors = elements_named(*page.dom, "a");
    EXPECT_EQ(anchors.size(), page.links.size());
    std::vector<std::pair<const DomNode*, const FollowedLink*>> links;
    for (std::size_t i = 0; i < anchors.size() && i < page.links.size(); ++i) {
      if ((enclosing(*anchors[i], "table") != nullptr) == in_table) {
        links.emplace_back(anchors[i], &page.links[i]);
      }
    }
    return links;
  }

  // No element or attribute but those of the index kinlist writes, and
  // the <br> of the parent written as plain text.
  static void expect_only_kinlists_markup(const LoadedPage& page, const std::string& which) {
    static const std::set<std::string> elements = {"html", "head",  "body",  "font", "a",  "br",
                                                   "hr",   "table", "tbody", "tr",   "td", "p"};
    static const std::set<std::string> attributes = {"href",        "bgcolor", "face",
                                                     "size",        "border",  "cellspacing",
                                                     "cellpadding", "width",   "valign"};
    expect_only(page, which, elements, attributes);
  }

  // The same for the pages of the charts folder; the family wall has its
  // lines in SVG besides, and its places in style attributes.
  static void expect_only_the_charts_markup(const LoadedPage& page, const std::string& which,
                                            bool wall = false) {
    static const std::set<std::string> elements = {
        "html", "head", "meta", "title", "link", "body", "header", "nav", "main", "section",
        "h1",   "h2",   "p",    "span",  "a",    "ul",   "ol",     "li",  "div"};
    static const std::set<std::string> attributes = {"href",    "class", "id",      "title", "rel",
                                                     "charset", "name",  "content", "lang"};
    static const std::set<std::string> wall_elements = [] {
      std::set<std::string> more = elements;
      more.insert({"svg", "path"});
      return more;
    }();
    static const std::set<std::string> wall_attributes = [] {
      std::set<std::string> more = attributes;
      more.insert({"style", "aria-label", "aria-hidden", "viewBox", "preserveAspectRatio",
                   "vector-effect", "d"});
      return more;
    }();
    expect_only(page, which, wall ? wall_elements : elements, wall ? wall_attributes : attributes);
  }

  static void expect_only(const LoadedPage& page, const std::string& which,
                          const std::set<std::string>& elements,
                          const std::set<std::string>& attributes) {
    for (const DomNode* node : nodes_in_order(*page.dom)) {
      if (node->is_text()) continue;
      EXPECT_TRUE(elements.contains(node->name)) << which << ": an element <" << node->name << ">";
      for (const auto& [attribute, value] : node->attributes) {
        EXPECT_TRUE(attributes.contains(attribute))
            << which << ": <" << node->name << "> has an attribute " << attribute;
      }
    }
  }

  TempDir scratch_;
  const std::filesystem::path family_ = scratch_ / "family";
  const std::filesystem::path charts_ = family_ / "kinlist-charts";
  std::vector<std::string> pages_;          // the names the index lists, in its order
  std::vector<std::string> charted_pages_;  // the pages with a chart, in name order
  std::map<std::string, std::string> shown_;
  std::map<std::pair<std::size_t, std::uint32_t>, std::filesystem::path> files_by_content_;
  LoadedPage index_;
  LoadedPage list_;
  LoadedPage wall_;
  std::map<std::string, LoadedPage> charts_by_page_;
};

TEST_F(OddNamesInChromium, EveryEntryLeadsToItsPageAndShowsItsName) {
  const auto entries = links_of(index_, false);
  ASSERT_EQ(entries.size(), pages_.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [link, followed] = entries[i];
    SCOPED_TRACE(shown_.at(pages_[i]));
    EXPECT_EQ(shown(text_of(*link)), shown_.at(pages_[i]));
    EXPECT_EQ(read_by(*followed), page_file(pages_[i])) << "the link leads to " << followed->url;
  }
  expect_only_kinlists_markup(index_, "index.htm");
}

TEST_F(OddNamesInChromium, EveryChartCellOfTheIndexLeadsToItsPage) {
  std::set<std::string> in_chart;
  for (const auto& [link, followed] : links_of(index_, true)) {
    const std::filesystem::path file = read_by(*followed);
    EXPECT_EQ(file.parent_path(), family_) << text_of(*link) << " leads to " << followed->url;
    const std::string page = file.filename().string();
    EXPECT_EQ(shown(text_of(*link)), shown_[page]) << "the cell of " << followed->url;
    in_chart.insert(page);
  }
  std::set<std::string> expected(pages_.begin(), pages_.end());
  expected.erase(blank_cut);
  EXPECT_EQ(in_chart, expected) << "every page stands in the chart";

  // The parent written as plain text keeps its own markup.
  bool plain_text_cell = false;
  for (const DomNode* cell : elements_named(*index_.dom, "td")) {
    if (shown(text_of(*cell)) != "Maria, no page") continue;
    plain_text_cell = true;
    EXPECT_EQ(elements_named(*cell, "br").size(), 1u);
    EXPECT_TRUE(elements_named(*cell, "a").empty());
  }
  EXPECT_TRUE(plain_text_cell);
}

// The pages of the charts folder show the people by their names (each
// page's title is "Person " and the name a file manager shows of it), so
// each link that shows a name must lead to the chart of the page of that
// name, and each small "page" link behind it to that page.
TEST_F(OddNamesInChromium, EveryLinkOfTheChartsLeadsToItsChartOrPage) {
  std::set<std::string> expected(pages_.begin(), pages_.end());
  expected.erase(blank_cut);
  EXPECT_EQ(std::set<std::string>(charted_pages_.begin(), charted_pages_.end()), expected)
      << "every page but the cut name has a chart";
  for (const std::string& page : charted_pages_) {
    const LoadedPage& chart = charts_by_page_.at(page);
    SCOPED_TRACE("the chart of " + shown_.at(page));
    expect_only_the_charts_markup(chart, shown_.at(page));
    const auto heading = elements_named(*chart.dom, "h1");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_TRUE(shown(text_of(*heading[0])).starts_with(person_of(shown_.at(page))));

    const auto links = links_of(chart, false);
    ASSERT_GE(links.size(), 3u);
    EXPECT_EQ(read_by(*links[0].second), family_ / "index.htm");
    EXPECT_EQ(read_by(*links[1].second), charts_ / "index.htm");
    std::string last_named = page;  // the heading names the chart's own page
    std::set<std::string> named;
    for (std::size_t i = 2; i < links.size(); ++i) {
      const auto& [link, followed] = links[i];
      const std::string href = link->attribute("href");
      if (href.starts_with("#")) continue;
      const std::filesystem::path file = read_by(*followed);
      if (link->attribute("class") == "to-page") {
        EXPECT_EQ(file, family_ / last_named)
            << "the page link after " << shown_[last_named] << " leads to " << followed->url;
        continue;
      }
      last_named = file.filename().string();
      EXPECT_EQ(file.parent_path(), charts_) << text_of(*link) << " leads to " << followed->url;
      EXPECT_EQ(shown(text_of(*link)), person_of(shown_[last_named])) << followed->url;
      named.insert(last_named);
    }
    EXPECT_FALSE(named.empty()) << "a chart names its relatives";
  }
}

// The family wall names everyone; each name with a page leads to the chart
// of that page, someone without a page to the chart of the relative whose
// page names them.
TEST_F(OddNamesInChromium, EveryNameOnTheWallLeadsToItsChart) {
  expect_only_the_charts_markup(wall_, "kinlist-charts/family.htm", true);
  std::set<std::string> reached;
  for (const auto& [link, followed] : links_of(wall_, false)) {
    if (link->attribute("class") != "name") continue;
    const std::filesystem::path file = read_by(*followed);
    EXPECT_EQ(file.parent_path(), charts_) << text_of(*link) << " leads to " << followed->url;
    if (link->attributes.contains("title")) continue;  // someone without a page
    EXPECT_EQ(shown(text_of(*link)), person_of(shown_[file.filename().string()])) << followed->url;
    reached.insert(file.filename().string());
  }
  EXPECT_EQ(reached, std::set<std::string>(charted_pages_.begin(), charted_pages_.end()));
}

TEST_F(OddNamesInChromium, TheChartsIndexLeadsToEveryChartAndPage) {
  expect_only_the_charts_markup(list_, "kinlist-charts/index.htm");
  std::set<std::string> charts_reached;
  std::string last_named;
  for (const auto& [link, followed] : links_of(list_, false)) {
    const std::string css_class = link->attribute("class");
    const std::filesystem::path file = read_by(*followed);
    if (css_class == "name") {
      last_named = file.filename().string();
      EXPECT_EQ(file.parent_path(), charts_) << followed->url;
      EXPECT_EQ(shown(text_of(*link)), shown_[last_named] + ", Person") << followed->url;
      charts_reached.insert(last_named);
    } else if (css_class == "to-page") {
      EXPECT_EQ(file, family_ / last_named) << followed->url;
    } else if (css_class == "wall") {
      EXPECT_EQ(file, charts_ / "family.htm") << followed->url;
    }
  }
  EXPECT_EQ(charts_reached, std::set<std::string>(charted_pages_.begin(), charted_pages_.end()));
}

}  // namespace
}  // namespace kinlist::testing
