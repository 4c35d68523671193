// kinlist --charts: the real kinlist and kinlist-cmd in fresh directories,
// on the example family and on small families made for one case each.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "test_support.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());
const std::string newest_page = "1926-08-19_anna_de_vries.htm";

// A copy of the example family.
void copy_family(const TempDir& dir) { fs::copy(source_dir() / "examples" / "family", dir.path()); }

std::string expected_index() {
  return read_file(source_dir() / "tests" / "expected" / "family_index.htm");
}

// The names of the pages of a directory: the files whose names end in .htm,
// but index.htm and leeg.htm.
std::vector<std::string> page_names(const TempDir& dir) {
  std::vector<std::string> pages;
  for (const std::string& name : list_dir(dir.path())) {
    if (name.ends_with(".htm") && name != "index.htm" && name != "leeg.htm" &&
        fs::is_regular_file(dir / name)) {
      pages.push_back(name);
    }
  }
  return pages;
}

// Every entry under a directory with its bytes, a folder as "folder".
std::map<std::string, std::string> tree(const fs::path& top) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string path = fs::relative(entry.path(), top).string();
    entries[path] = entry.is_directory() ? "folder" : read_file(entry.path());
  }
  return entries;
}

// The lines from "<TABLE" to "</TABLE>", each with its CR LF.
std::string table_of(const std::string& bytes) {
  const auto start = bytes.find("<TABLE");
  const auto end = bytes.find("</TABLE>\r\n");
  return bytes.substr(start, end + 10 - start);
}

// A chart's text with the links to the pages taken out.
std::string without_page_links(const std::string& bytes) {
  static const std::regex page_link(R"( <A HREF="\.\./[^"]*">page</A>)");
  return std::regex_replace(bytes, page_link, "");
}

// The content line of cell (row, column) of a chart page; the table starts
// on line 7.
std::string cell_line(const std::string& bytes, int row, int column) {
  const auto lines = crlf_lines(bytes);
  return lines.at(static_cast<std::size_t>(6 + 14 * row + 2 * column - 13));
}

std::string page_cell(const std::string& page) {
  return "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"" + page + "\">" + page + "</A> <A HREF=\"../" +
         page + "\">page</A></FONT></TD>";
}

std::string text_cell(const std::string& shown) {
  return "<FONT FACE=\"Arial\" SIZE=1><P>" + shown + "</FONT></TD>";
}

std::vector<std::string> links_in(const std::string& bytes) {
  static const std::regex link(R"re(<[aA] [hH][rR][eE][fF]="([^"]*)")re");
  std::vector<std::string> targets;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link);
       it != std::sregex_iterator(); ++it) {
    targets.push_back((*it)[1]);
  }
  return targets;
}

TEST(ChartsRunTest, TheExampleFamilyGetsAChartForEveryPage) {
  TempDir dir;
  copy_family(dir);
  const auto pages = snapshot(dir.path());
  const ProcessResult result = run_kinlist_with(dir, {"--charts"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines) << "the same window lines as without --charts";
  EXPECT_EQ(result.err,
            "kinlist: index.htm was written: it lists 22 pages. The charts in kinlist-charts were "
            "written too.\n");
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index());

  std::vector<std::string> expected_files = page_names(dir);
  expected_files.push_back("index.htm");
  expected_files.push_back("kinlist-files.txt");
  std::sort(expected_files.begin(), expected_files.end());
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), expected_files);
  EXPECT_EQ(expected_files.size(), 22u + 2);
  for (const std::string& name : expected_files) {
    const std::string bytes = read_file(dir / "kinlist-charts" / name);
    EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              static_cast<long>(crlf_lines(bytes).size()))
        << name << ": every line ends with CR LF";
  }

  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  auto after = snapshot(dir.path());
  after.erase("index.htm");
  EXPECT_EQ(after, pages) << "every page is unchanged";
  for (const std::string& name : list_dir(dir.path())) {
    EXPECT_FALSE(name.starts_with(".kinlist-charts")) << name << " is left";
  }
}

TEST(ChartsRunTest, TheNewestPagesChartIsTheIndexChart) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  const std::string chart = read_file(dir / "kinlist-charts" / newest_page);
  EXPECT_EQ(without_page_links(table_of(chart)), table_of(read_file(dir / "index.htm")))
      << "cell for cell, byte for byte, less the links to the pages";
  EXPECT_NE(table_of(chart), without_page_links(table_of(chart)));
}

struct ChartCell {
  int row;
  int column;
  std::string line;
};

struct RootCase {
  std::string root;
  std::vector<ChartCell> cells;
};

TEST(ChartsRunTest, EachPageIsTheRootOfItsOwnChart) {
  const std::vector<RootCase> cases = {
      {"1898-03-14_jan_de_vries.htm",
       {{25, 6, page_cell("1898-03-14_jan_de_vries.htm")},
        {13, 5, page_cell("1871-09-30_pieter_de_vries.htm")},
        {37, 5, page_cell("1873-02-11_hendrikje_bos.htm")},
        {7, 4, page_cell("1840-01-17_sjoerd_de_vries.htm")},
        {31, 4, page_cell("1845-02-19_gerrit_bos.htm")}}},
      {"1900-11-05_grietje_mulder.htm",
       {{25, 6, page_cell("1900-11-05_grietje_mulder.htm")},
        {13, 5, page_cell("1868-04-22_klaas_mulder.htm")},
        {37, 5, text_cell("Aaltje Bakker, no page known<BR>")},
        {7, 4, page_cell("1838-01-20_willem_mulder.htm")},
        {19, 4, page_cell("1841-03-08_geesje_visser.htm")}}},
      {"1840-01-17_sjoerd_de_vries.htm",
       {{13, 5, page_cell("1808-02-26_douwe_de_vries.htm")},
        {37, 5, page_cell("1811_antje_hoekstra.htm")},
        {7, 4, page_cell("1779-10-03_wiebe_de_vries.htm")},
        {43, 4, text_cell("Grietje Sipkes<br>")}}},
      {"1779-10-03_wiebe_de_vries.htm",
       {{13, 5,
         text_cell("<A HREF=\"1748-05-19_douwe_wiebes.htm\">1748-05-19_douwe_wiebes.htm</A>")},
        {37, 5, text_cell("Aukje Sipkes, no page known<BR>")},
        {7, 4, "<FONT FACE=\"Arial\" SIZE=1><P> </TD>"}}},
      {"1866-05-12_wedding_sjoerd_and_trijntje.htm",
       {{25, 6, page_cell("1866-05-12_wedding_sjoerd_and_trijntje.htm")},
        {13, 5, "<FONT FACE=\"Arial\" SIZE=1><P> </TD>"},
        {37, 5, "<FONT FACE=\"Arial\" SIZE=1><P> </TD>"}}},
  };
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  for (const RootCase& c : cases) {
    const std::string chart = read_file(dir / "kinlist-charts" / c.root);
    EXPECT_NE(
        chart.find("\r\nquarter schedule <A HREF=\"../" + c.root + "\">" + c.root + "</A><BR>\r\n"),
        std::string::npos)
        << c.root << ": the heading names the page and links to it";
    for (const ChartCell& cell : c.cells) {
      EXPECT_EQ(cell_line(chart, cell.row, cell.column), cell.line)
          << c.root << ": cell (" << cell.row << ", " << cell.column << ")";
    }
  }
}

TEST(ChartsRunTest, EveryLinkOfTheChartsResolves) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  // Parents that the pages link but that have no page of their own: a chart
  // shows them as the index does, as a link to no page.
  const std::set<std::string> parents_without_pages = {
      "1748-05-19_douwe_wiebes.htm",     "1783-08-01_ate_hoekstra.htm",
      "1786-04-15_marten_visser.htm",    "1789-03-30_harm_smit.htm",
      "1791-08-08_jeltje_post.htm",      "1806-03-02_klaas_mulder.htm",
      "1809-10-14_neeltje_dijkstra.htm", "1817-06-12_hendrik_bos.htm",
  };
  std::set<std::string> unresolved;
  int resolved = 0;
  for (const std::string& name : list_dir(dir / "kinlist-charts")) {
    for (const std::string& target : links_in(read_file(dir / "kinlist-charts" / name))) {
      if (fs::is_regular_file(dir / "kinlist-charts" / target)) {
        ++resolved;
      } else {
        unresolved.insert(target);
      }
    }
  }
  EXPECT_EQ(unresolved, parents_without_pages);
  for (const std::string& parent : parents_without_pages) {
    EXPECT_FALSE(fs::exists(dir / parent)) << parent;
  }
  EXPECT_GT(resolved, 22 * 4) << "each page's chart, its heading and the list link it";
}

TEST(ChartsRunTest, TheFolderIsNoPageAndChangesNoIndex) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  ASSERT_EQ(run_kinlist(dir).status, 0);
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "a run without --charts";
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "a second run with --charts";
}

TEST(ChartsRunTest, TheFolderIsReplacedWholeSoChartsOfGonePagesGo) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "plain\n");
  write_file(dir / "1950_b.htm", "<b>parents</b>\n<a href=\"1900_a.htm\">A</a>\n<HR>\n");
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  EXPECT_EQ(
      list_dir(dir / "kinlist-charts"),
      (std::vector<std::string>{"1900_a.htm", "1950_b.htm", "index.htm", "kinlist-files.txt"}));
  // A run killed while it wrote its charts left its temporary folder.
  fs::create_directory(dir / ".kinlist-charts-4000000");
  fs::copy_file(dir / "kinlist-charts" / "kinlist-files.txt",
                dir / ".kinlist-charts-4000000" / "kinlist-files.txt");

  fs::remove(dir / "1950_b.htm");
  write_file(dir / "1960_c.htm", "<b>parents</b>\n<a href=\"1900_a.htm\">A</a>\n<HR>\n");
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  EXPECT_EQ(
      list_dir(dir / "kinlist-charts"),
      (std::vector<std::string>{"1900_a.htm", "1960_c.htm", "index.htm", "kinlist-files.txt"}));
  EXPECT_EQ(cell_line(read_file(dir / "kinlist-charts" / "1960_c.htm"), 13, 5),
            page_cell("1900_a.htm"));
  const std::string list = read_file(dir / "kinlist-charts" / "index.htm");
  EXPECT_EQ(list.find("1950_b.htm"), std::string::npos);
  EXPECT_NE(list.find("<A HREF=\"1960_c.htm\">1960_c.htm</A> <A HREF=\"../1960_c.htm\">page</A>"),
            std::string::npos);
  EXPECT_EQ(list_dir(dir.path()),
            (std::vector<std::string>{"1900_a.htm", "1960_c.htm", "index.htm", "kinlist-charts"}))
      << "the temporary folders are gone";
}

TEST(ChartsRunTest, AFileOfTheUsersInTheFolderStopsTheRun) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  write_file(dir / "kinlist-charts" / "notes.txt", "my notes\n");
  write_file(dir / "index.htm", earlier_index());
  const auto before = tree(dir.path());

  const ProcessResult result = run_kinlist_with(dir, {"--charts"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "") << "the run stops before it starts";
  EXPECT_EQ(result.err,
            "kinlist: kinlist-charts/notes.txt was not written by kinlist; move it out of "
            "kinlist-charts and run again (--charts replaces that folder whole)\n");
  EXPECT_TRUE(tree(dir.path()) == before) << "nothing is written, nothing removed";
}

TEST(ChartsRunTest, ARunWithoutTheOptionLeavesTheFolderAlone) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "plain\n");
  ASSERT_EQ(run_kinlist(dir).status, 0);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}))
      << "no folder is written";

  fs::create_directory(dir / "kinlist-charts");
  write_file(dir / "kinlist-charts" / "notes.txt", "my notes\n");
  const ProcessResult result = run_kinlist(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), std::vector<std::string>{"notes.txt"});
}

TEST(ChartsRunTest, ChartsAndADirectoryOfDashCCombine) {
  TempDir home;
  const fs::path family = home / "Family Smith";
  fs::copy(source_dir() / "examples" / "family", family);
  TempDir started_in;
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--charts", "-C", family.string()}, {"--directory=" + family.string(), "--charts"}}) {
    const ProcessResult result = run_kinlist_with(started_in, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(family / "index.htm"), expected_index());
    EXPECT_EQ(list_dir(family / "kinlist-charts").size(), 22u + 2);
    EXPECT_NE(read_file(family / "kinlist-charts" / newest_page).find("<TABLE"), std::string::npos);
    EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{})
        << "nothing is written where kinlist was started";
  }
}

}  // namespace
}  // namespace kinlist::testing
