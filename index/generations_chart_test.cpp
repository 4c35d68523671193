#include "index/generations_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "page_tables.h"

namespace kinlist {
namespace {

using testing::make_tables;
using testing::Page;
using testing::Tables;

constexpr const char* empty_cell = "<FONT FACE=\"Arial\" SIZE=1><P> </TD>";

// The content line of cell (row, column) within the block, 1-based.
std::size_t content_line(int row, int column) {
  return static_cast<std::size_t>(14 * row + 2 * column - 11);
}

// The index of the first line of a row ("<TR>") within the block.
std::size_t row_start(int row) { return static_cast<std::size_t>(14 * row - 12); }

TEST(GenerationsChartTest, FivePageExample) {
  const Tables tables = make_tables({
      {596, "1895_sjoerd.htm", "1866_ids.htm", "1868_baukje.htm"},
      {597, "1921_gerrit.htm", "1895_sjoerd.htm", ""},
      {598, "1950_anna.htm", "1921_gerrit.htm", "Maria, no page<BR>"},
      {599, "1952_wim.htm", "1925_hendrik.htm", "1927_sara.htm"},
      {600, "1975_kees.htm", "1948_piet.htm", "1950_anna.htm"},
  });
  GenerationGrid grid;
  place_generations(grid, tables.pages, tables.records, last_page_slot);
  const auto lines = generations_chart_lines(grid, "quarter schedule", "");
  ASSERT_EQ(lines.size(), 689u);
  EXPECT_EQ(grid.cell(34, 3), "") << "slot 597's empty second parent";

  const auto link = [](const std::string& name) {
    return "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"" + name + "\">" + name + "</A></FONT></TD>";
  };
  const std::map<std::size_t, std::string> filled = {
      {181, link("1948_piet.htm")},
      {351, link("1975_kees.htm")},
      {357, link("1866_ids.htm")},
      {387, link("1895_sjoerd.htm")},
      {399, link("1868_baukje.htm")},
      {431, link("1921_gerrit.htm")},
      {517, link("1950_anna.htm")},
      {599, "<FONT FACE=\"Arial\" SIZE=1><P>Maria, no page<BR></FONT></TD>"},
  };
  EXPECT_EQ(
      lines[350],
      "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"1975_kees.htm\">1975_kees.htm</A></FONT></TD>");
  for (int row = 1; row <= 49; ++row) {
    for (int column = 1; column <= 6; ++column) {
      const std::size_t number = content_line(row, column);
      const auto it = filled.find(number);
      EXPECT_EQ(lines[number - 1], it == filled.end() ? empty_cell : it->second)
          << "cell (" << row << ", " << column << "), line " << number;
    }
  }
}

TEST(GenerationsChartTest, TheWalkSaysWhereItFoundEachPage) {
  const Tables tables = make_tables({
      {596, "1895_sjoerd.htm", "1866_ids.htm", "1868_baukje.htm"},
      {597, "1921_gerrit.htm", "1895_sjoerd.htm", ""},
      {598, "1950_anna.htm", "1921_gerrit.htm", "Maria, no page<BR>"},
      {599, "1952_wim.htm", "1925_hendrik.htm", "1927_sara.htm"},
      {600, "1975_kees.htm", "1948_piet.htm", "1950_anna.htm"},
  });
  GenerationGrid grid;
  std::vector<SlotPlacement> walk;
  place_generations(grid, tables.pages, tables.records, last_page_slot, &walk);
  std::vector<std::string> steps;
  for (const SlotPlacement& step : walk) {
    steps.push_back(std::to_string(step.slot) + " at (" + std::to_string(step.row) + ", " +
                    std::to_string(step.column) + ")" + (step.parents_placed ? " placed" : ""));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"599 at (0, 0)", "598 at (37, 5) placed",
                                             "597 at (31, 4) placed", "596 at (28, 3) placed"}));
}

struct RootCell {
  int row;
  int column;
  std::string text;
};

struct RootCase {
  const char* label;
  int root_slot;
  std::vector<RootCell> filled;  // every other cell stays empty
};

TEST(GenerationsChartTest, AnySlotCanBeTheRoot) {
  const Tables tables = make_tables({
      {596, "1895_sjoerd.htm", "1866_ids.htm", "1868_baukje.htm"},
      {597, "1921_gerrit.htm", "1895_sjoerd.htm", ""},
      {598, "1950_anna.htm", "1921_gerrit.htm", "Maria, no page<BR>"},
      {599, "1952_wim.htm", "1925_hendrik.htm", "1927_sara.htm"},
      {600, "1975_kees.htm", "1948_piet.htm", "1950_anna.htm"},
  });
  const std::vector<RootCase> cases = {
      {"the last slot gives the index's chart",
       600,
       {{25, 6, "1975_kees.htm"},
        {13, 5, "1948_piet.htm"},
        {37, 5, "1950_anna.htm"},
        {31, 4, "1921_gerrit.htm"},
        {43, 4, "Maria, no page<BR>"},
        {28, 3, "1895_sjoerd.htm"},
        {26, 2, "1866_ids.htm"},
        {29, 2, "1868_baukje.htm"}}},
      {"a root whose parents have no pages: only its own three cells",
       599,
       {{25, 6, "1952_wim.htm"}, {13, 5, "1925_hendrik.htm"}, {37, 5, "1927_sara.htm"}}},
      {"a root inside the list: its ancestors from the slots below it, none from above",
       598,
       {{25, 6, "1950_anna.htm"},
        {13, 5, "1921_gerrit.htm"},
        {37, 5, "Maria, no page<BR>"},
        {7, 4, "1895_sjoerd.htm"},
        {4, 3, "1866_ids.htm"},
        {10, 3, "1868_baukje.htm"}}},
      {"the first name: the walk ends at the empty slot below it",
       596,
       {{25, 6, "1895_sjoerd.htm"}, {13, 5, "1866_ids.htm"}, {37, 5, "1868_baukje.htm"}}},
  };
  for (const RootCase& c : cases) {
    GenerationGrid grid;
    place_generations(grid, tables.pages, tables.records, c.root_slot);
    std::map<std::pair<int, int>, std::string> expected;
    for (const RootCell& cell : c.filled) expected[{cell.row, cell.column}] = cell.text;
    for (int row = 1; row <= GenerationGrid::rows; ++row) {
      for (int column = 1; column <= GenerationGrid::columns; ++column) {
        const auto it = expected.find({row, column});
        EXPECT_EQ(grid.cell(row, column), it == expected.end() ? "" : it->second)
            << c.label << ": cell (" << row << ", " << column << ")";
      }
    }
  }
}

// The placement as the rule reads, slot by slot and, for each slot, cell by
// cell: the reference for the placement, which passes over the slots that
// cannot match.
void place_by_the_rule(GenerationGrid& grid, const PageList& pages, const PageRecords& records,
                       int root_slot) {
  const PageRecord& root = records[static_cast<std::size_t>(root_slot)];
  grid.cell(25, 6) = root.page_name;
  grid.cell(13, 5) = root.first_parent_text;
  grid.cell(37, 5) = root.second_parent_text;
  const int up[7] = {0, 0, 1, 2, 3, 6, 0};
  const int down[7] = {0, 0, 1, 1, 3, 6, 0};
  for (int slot = root_slot - 1; slot >= 0; --slot) {
    if (pages[static_cast<std::size_t>(slot)].empty()) break;
    const PageRecord& record = records[static_cast<std::size_t>(slot)];
    int row = 0;
    int column = 0;
    for (int r = 1; r <= 49 && row == 0; ++r) {
      for (int c = 2; c <= 6 && row == 0; ++c) {
        if (grid.cell(r, c) == record.page_name) {
          row = r;
          column = c;
        }
      }
    }
    if (row == 0 || column == 6) continue;
    const int upper = row - up[column];
    const int lower = row + down[column];
    if (upper < 1 || lower > 49) continue;
    grid.cell(upper, column - 1) = record.first_parent_text;
    grid.cell(lower, column - 1) = record.second_parent_text;
  }
}

TEST(GenerationsChartTest, PassingOverSlotsPlacesAsTheRuleDoes) {
  std::mt19937 random(15);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int family = 0; family < 200; ++family) {
    // Names from a narrow range now and then, so that some repeat.
    const int count = 1 + below(family % 4 == 0 ? 601 : 60);
    const int range = family % 3 == 0 ? count / 2 + 1 : 4000;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::to_string(1000 + below(range)) + "_p.htm");
    std::sort(names.begin(), names.end());
    Tables tables;
    const int first = page_slot_count - count;
    for (int i = 0; i < count; ++i) {
      // Mostly a page further down the list, sometimes one further up, a
      // link to no page, a text or nothing.
      const auto parent = [&]() -> std::string {
        const int kind = below(10);
        if (kind < 6 && i > 0) return names[static_cast<std::size_t>(below(i))];
        if (kind < 7) return names[static_cast<std::size_t>(below(count))];
        if (kind < 8) return "0999_nobody.htm";
        if (kind < 9) return "Maria, no page<BR>";
        return "";
      };
      const int slot_number = first + i;
      const auto slot = static_cast<std::size_t>(slot_number);
      tables.pages[slot] = names[static_cast<std::size_t>(i)];
      tables.records[slot] = {parent(), parent(), names[static_cast<std::size_t>(i)]};
    }
    for (const int root : {page_slot_count - 1, first + below(count), first}) {
      GenerationGrid placed;
      GenerationGrid walked;  // with a reader of the walk, which passes over no slot
      GenerationGrid expected;
      std::vector<SlotPlacement> walk;
      place_generations(placed, tables.pages, tables.records, root);
      place_generations(walked, tables.pages, tables.records, root, &walk);
      place_by_the_rule(expected, tables.pages, tables.records, root);
      for (int row = 1; row <= GenerationGrid::rows; ++row) {
        for (int column = 1; column <= GenerationGrid::columns; ++column) {
          ASSERT_EQ(placed.cell(row, column), expected.cell(row, column))
              << "family " << family << " of " << count << " pages, root " << root << ", cell ("
              << row << ", " << column << ")";
          ASSERT_EQ(walked.cell(row, column), expected.cell(row, column))
              << "read walk: family " << family << ", root " << root << ", cell (" << row << ", "
              << column << ")";
        }
      }
    }
  }
}

TEST(GenerationsChartTest, EmptyChartHas689Lines) {
  const Tables no_pages = make_tables({});
  GenerationGrid grid;
  place_generations(grid, no_pages.pages, no_pages.records, last_page_slot);
  const auto lines = generations_chart_lines(grid, "quarter schedule", "");
  ASSERT_EQ(lines.size(), 689u);
  EXPECT_EQ(lines[0], "quarter schedule <BR>");
  EXPECT_EQ(lines[1], "<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>");
  for (int row = 1; row <= 49; ++row) {
    EXPECT_EQ(lines[row_start(row)], "<TR>");
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(lines[content_line(row, column) - 2], "<TD WIDTH=\"16%\" VALIGN=\"TOP\">");
      EXPECT_EQ(lines[content_line(row, column) - 1], empty_cell);
    }
    EXPECT_EQ(lines[row_start(row) + 13], "</TR>");
  }
  EXPECT_EQ(lines[688], "</TABLE>");
}

struct Cell {
  int row;
  int column;
  std::string text;
};

struct PlacementCase {
  const char* label;
  std::vector<Page> pages;
  std::vector<Cell> expected;
  // Texts that no cell may hold.
  std::vector<std::string> nowhere = {};
};

TEST(GenerationsChartTest, PlacementEdgeCases) {
  const std::vector<PlacementCase> cases = {
      {"a single page",
       {{600, "a.htm", "p.htm", "q.htm"}},
       {{25, 6, "a.htm"}, {13, 5, "p.htm"}, {37, 5, "q.htm"}}},
      {"names match exactly, case included",
       {{599, "P.htm", "x.htm", "y.htm"}, {600, "a.htm", "p.htm", ""}},
       {{7, 4, ""}},
       {"x.htm", "y.htm"}},
      {"the lower of two equal names replaces the parents placed for the higher",
       {{598, "p.htm", "old.htm", "x"},
        {599, "p.htm", "new.htm", "y"},
        {600, "a.htm", "p.htm", ""}},
       {{7, 4, "old.htm"}, {19, 4, "x"}}},
      {"the root's name twice matches its own cell and places nothing",
       {{599, "a.htm", "x.htm", "y.htm"}, {600, "a.htm", "p.htm", "q.htm"}},
       {{13, 5, "p.htm"}, {7, 4, ""}},
       {"x.htm", "y.htm"}},
      {"a chain of six generations fills column 1; column 1 is never searched",
       {{594, "0.htm", "zz.htm", "zz.htm"},
        {595, "1.htm", "0.htm", "m1"},
        {596, "2.htm", "1.htm", "m2"},
        {597, "3.htm", "2.htm", "m3"},
        {598, "4.htm", "3.htm", "m4"},
        {599, "5.htm", "4.htm", "m5"},
        {600, "6.htm", "5.htm", "m6"}},
       {{13, 5, "5.htm"},
        {7, 4, "4.htm"},
        {4, 3, "3.htm"},
        {2, 2, "2.htm"},
        {1, 1, "1.htm"},
        {3, 1, "m2"}},
       {"zz.htm"}},
  };
  for (const PlacementCase& c : cases) {
    const Tables tables = make_tables(c.pages);
    GenerationGrid grid;
    place_generations(grid, tables.pages, tables.records, last_page_slot);
    for (const Cell& cell : c.expected) {
      EXPECT_EQ(grid.cell(cell.row, cell.column), cell.text)
          << c.label << ": cell (" << cell.row << ", " << cell.column << ")";
    }
    for (int row = 1; row <= GenerationGrid::rows; ++row) {
      for (int column = 1; column <= GenerationGrid::columns; ++column) {
        for (const std::string& text : c.nowhere) {
          EXPECT_NE(grid.cell(row, column), text)
              << c.label << ": cell (" << row << ", " << column << ")";
        }
      }
    }
  }
}

TEST(GenerationsChartTest, ShownText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.htm", "<A HREF=\"a.htm\">a.htm</A>"},
      {".htm", "<A HREF=\".htm\">.htm</A>"},
      {"A.HTM", "A.HTM"},
      {"a.html", "a.html"},
      {"htm", "htm"},
      {"Maria, no page<BR>", "Maria, no page<BR>"},
      {"1901_a\"<b>\xC3\xA9.htm",
       "<A HREF=\"1901_a%22%3Cb%3E%C3%A9.htm\">1901_a&quot;&lt;b&gt;&#xE9;.htm</A>"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(shown_cell_text(text), shown) << text;
}

TEST(GenerationsChartTest, HeadingJoinsLabelAndTitle) {
  const GenerationGrid grid;
  EXPECT_EQ(generations_chart_lines(grid, "kwartierstaat", "De Vries")[0],
            "kwartierstaat De Vries<BR>");
}

}  // namespace
}  // namespace kinlist
