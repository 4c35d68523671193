#include "index/chart_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_tables.h"

namespace kinlist {
namespace {

using testing::make_tables;
using testing::Tables;

// The five pages of the chart's worked example.
const Tables five_pages = make_tables({
    {596, "1895_sjoerd.htm", "1866_ids.htm", "1868_baukje.htm"},
    {597, "1921_gerrit.htm", "1895_sjoerd.htm", ""},
    {598, "1950_anna.htm", "1921_gerrit.htm", "Maria, no page<BR>"},
    {599, "1952_wim.htm", "1925_hendrik.htm", "1927_sara.htm"},
    {600, "1975_kees.htm", "1948_piet.htm", "1950_anna.htm"},
});

// The line of the chart block, 1-based, that holds the content of cell
// (row, column); a chart page holds it 4 lines further down.
std::size_t content_line(int row, int column) {
  return static_cast<std::size_t>(14 * row + 2 * column - 11);
}

const char* const four_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;";

// A chart cell's text with the links to the pages taken out.
std::string without_page_links(std::string line) {
  for (;;) {
    const auto start = line.find(" <A HREF=\"../");
    if (start == std::string::npos) return line;
    const auto end = line.find("</A>", start);
    line.erase(start, end + 4 - start);
  }
}

TEST(ChartPagesTest, WhichTextsNameAChartedPage) {
  struct Case {
    const char* label;
    std::string text;
    bool names_a_page;
  };
  const std::vector<Case> cases = {
      {"the root", "1975_kees.htm", true},
      {"a page inside the list", "1950_anna.htm", true},
      {"the first page", "1895_sjoerd.htm", true},
      {"a link to a page that is not in the list", "1948_piet.htm", false},
      {"letter case counts", "1950_Anna.htm", false},
      {"nothing is trimmed", "1950_anna.htm ", false},
      {"a text of no page", "Maria, no page<BR>", false},
      {"the empty text", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names_charted_page(five_pages.pages, c.text), c.names_a_page) << c.label;
  }
  PageList odd;
  odd[599] = "a/b.htm";
  odd[600] = std::string("c\0d.htm", 7);
  EXPECT_FALSE(names_charted_page(odd, odd[599])) << "a '/' cannot stand in a file name";
  EXPECT_FALSE(names_charted_page(odd, odd[600])) << "nor a NUL byte";
}

TEST(ChartPagesTest, CellText) {
  struct Case {
    const char* label;
    std::string text;
    bool names_a_page;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"a page: its chart, then the page", "1950_anna.htm", true,
       "<A HREF=\"1950_anna.htm\">1950_anna.htm</A> <A HREF=\"../1950_anna.htm\">page</A>"},
      {"a link to no page: as in the index", "1948_piet.htm", false,
       "<A HREF=\"1948_piet.htm\">1948_piet.htm</A>"},
      {"other text: as it stands, markup and all", "Maria, no page<BR>", false,
       "Maria, no page<BR>"},
      {"a name escaped in both links", "1900_a&b\"c\xE9.htm", true,
       "<A HREF=\"1900_a%26b%22c%E9.htm\">1900_a&amp;b&quot;c&#xE9;.htm</A> "
       "<A HREF=\"../1900_a%26b%22c%E9.htm\">page</A>"},
      {"a link to no page escaped as in the index", "1948_<b>.htm", false,
       "<A HREF=\"1948_%3Cb%3E.htm\">1948_&lt;b&gt;.htm</A>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chart_cell_text(c.text, c.names_a_page), c.shown) << c.label;
  }
}

TEST(ChartPagesTest, TheLastSlotsChartIsTheIndexChartLessThePageLinks) {
  GenerationGrid grid;
  place_generations(grid, five_pages.pages, five_pages.records, last_page_slot);
  const auto index_block = generations_chart_lines(grid, "quarter schedule", "De Vries");
  const auto page =
      chart_page_lines(grid, five_pages.pages, "1975_kees.htm", "De Vries", "quarter schedule");
  ASSERT_EQ(page.size(), 5 + generations_chart_line_count + 3);
  // The chart page's heading stands 5 lines further down than the block's;
  // the table follows it.
  for (std::size_t line = 1; line < generations_chart_line_count; ++line) {
    EXPECT_EQ(without_page_links(page[5 + line]), index_block[line]) << "line " << line + 1;
  }
  EXPECT_EQ(page[4 + 351],
            "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"1975_kees.htm\">1975_kees.htm</A> "
            "<A HREF=\"../1975_kees.htm\">page</A></FONT></TD>")
      << "the root's cell";
  EXPECT_EQ(
      page[4 + 181],
      "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"1948_piet.htm\">1948_piet.htm</A></FONT></TD>")
      << "a parent link to no page in the list";
}

TEST(ChartPagesTest, HeadHeadingAndTail) {
  GenerationGrid grid;
  place_generations(grid, five_pages.pages, five_pages.records, 598);
  const auto page = chart_page_lines(grid, five_pages.pages, "1950_anna.htm", "", "kwartierstaat");
  const std::vector<std::string> head(page.begin(), page.begin() + 7);
  const std::string top = std::string("<A HREF=\"../index.htm\">INDEX</A> ") + four_spaces +
                          " <A HREF=\"index.htm\">kwartierstaat</A><BR>";
  EXPECT_EQ(head, (std::vector<std::string>{
                      "<HTML>",
                      "<BODY BGCOLOR=\"BEIGE\">",
                      "<FONT FACE=\"ARIAL\" SIZE=3>",
                      top,
                      "<HR>",
                      "kwartierstaat <A HREF=\"../1950_anna.htm\">1950_anna.htm</A><BR>",
                      "<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>",
                  }));
  const std::vector<std::string> tail(page.end() - 4, page.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"</TABLE>", "<HR>", "</BODY>", "</HTML>"}));
  EXPECT_EQ(page[4 + content_line(25, 6)],
            "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"1950_anna.htm\">1950_anna.htm</A> "
            "<A HREF=\"../1950_anna.htm\">page</A></FONT></TD>")
      << "the root in row 25 of column 6";
  EXPECT_EQ(page[4 + content_line(37, 5)],
            "<FONT FACE=\"Arial\" SIZE=1><P>Maria, no page<BR></FONT></TD>");
  for (const std::string& line : page) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
}

TEST(ChartPagesTest, ListOfCharts) {
  PageList pages;
  pages[598] = "1900_a.htm";
  pages[599] = "1920_b/c&d.htm";
  pages[600] = "1950_d.htm";
  InfoLineCounts counts{};
  counts[598] = 3;
  counts[599] = 1;
  const std::string mark = std::string(" ") + four_spaces + " <FONT SIZE=2> + ";
  const std::string top = std::string("<A HREF=\"../index.htm\">INDEX</A> De Vries") + four_spaces +
                          " quarter schedule<BR>";
  const std::string first = std::string("<A HREF=\"1900_a.htm\">1900_a.htm</A> ") +
                            "<A HREF=\"../1900_a.htm\">page</A>" + mark +
                            "3 lines info<FONT SIZE=3><BR>";
  const std::string no_chart =
      std::string("<A HREF=\"../1920_b/c%26d.htm\">1920_b/c&amp;d.htm</A>") + mark +
      "1 lines info<FONT SIZE=3><BR>";
  EXPECT_EQ(chart_list_lines(pages, counts, "De Vries", "lines info", "quarter schedule"),
            (std::vector<std::string>{
                "<HTML>",
                "<BODY BGCOLOR=\"BEIGE\">",
                "<FONT FACE=\"ARIAL\" SIZE=3>",
                top,
                "<HR>",
                first,
                no_chart,
                "<A HREF=\"1950_d.htm\">1950_d.htm</A> <A HREF=\"../1950_d.htm\">page</A><BR>",
                "<HR>",
                "</BODY>",
                "</HTML>",
            }));
}

}  // namespace
}  // namespace kinlist
