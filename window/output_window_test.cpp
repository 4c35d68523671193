#include "window/output_window.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace kinlist {
namespace {

using testing::MemorySurface;

TEST(OutputWindowTest, LinesGoDownFromTheTopAndAnEmptyLineLeavesARow) {
  MemorySurface surface(40, 20);
  OutputWindow window(surface, "a title");
  EXPECT_EQ(surface.title, "a title");
  window.print_line("one");
  window.print_line("");
  window.print_line("three");
  const auto rows = surface.rows();
  EXPECT_EQ(rows[0], "one");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "three");
  EXPECT_EQ(window.pen_x(), 0);
  EXPECT_EQ(window.pen_y(), 3);
  EXPECT_EQ(surface.completed_lines, (std::vector<std::string>{"one", "", "three"}));
}

TEST(OutputWindowTest, KeepsAtMostRowsMinusTwoCompletedLines) {
  struct Case {
    int height;
    int line_height;
    std::size_t visible;
  };
  // With R whole rows at most R - 2 completed lines stay; with two rows or
  // fewer none does.
  const std::vector<Case> cases = {{10, 1, 8}, {5, 1, 3},  {3, 1, 1}, {2, 1, 0},
                                   {1, 1, 0},  {21, 2, 8}, {4, 2, 0}};
  for (const Case& c : cases) {
    MemorySurface surface(30, c.height, c.line_height);
    OutputWindow window(surface, "");
    for (int i = 1; i <= 12; ++i) window.print_line("line " + std::to_string(i));
    std::vector<std::string> shown;
    for (const std::string& row : surface.rows()) {
      if (!row.empty()) shown.push_back(row);
    }
    EXPECT_EQ(shown.size(), c.visible)
        << "height " << c.height << ", line height " << c.line_height;
    if (!shown.empty()) {
      EXPECT_EQ(shown.back(), "line 12") << "height " << c.height;
    }
  }
}

TEST(OutputWindowTest, WrapsATextWiderThanTheWindow) {
  MemorySurface surface(10, 20);
  OutputWindow window(surface, "");
  window.print_line("abcdefghijKLMNOPQRSTuv");
  window.print_line("x");
  const auto rows = surface.rows();
  EXPECT_EQ(rows[0], "abcdefghij");
  EXPECT_EQ(rows[1], "KLMNOPQRST");
  EXPECT_EQ(rows[2], "uv");
  EXPECT_EQ(rows[3], "x");
}

TEST(OutputWindowTest, ASurfaceNarrowerThanOneCharacterComesToAnEnd) {
  // Nothing fits a surface of no width: each byte is drawn on a row of its
  // own, once, and what is left of the line, empty, once more; so is the
  // empty line.
  const std::string line = " The output will be a file with the name index.htm.";
  MemorySurface surface(0, 5);
  surface.draw_limit = static_cast<int>(line.size()) + 2;
  OutputWindow window(surface, "");
  window.print_line(line);
  window.print_line("");
  EXPECT_EQ(surface.draws, static_cast<int>(line.size()) + 2);
  EXPECT_EQ(surface.completed_lines, (std::vector<std::string>{line, ""}));
}

TEST(OutputWindowTest, CloseClosesTheSurface) {
  MemorySurface surface(10, 5);
  OutputWindow window(surface, "");
  window.close_window();
  EXPECT_TRUE(surface.closed);
}

}  // namespace
}  // namespace kinlist
