#include "window/stream_surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "window/output_window.h"

namespace kinlist {
namespace {

// Everything a run writes to the stream, title and lines.
std::string printed(bool is_terminal) {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* out = ::open_memstream(&bytes, &size);
  {
    StreamSurface surface(out, is_terminal);
    OutputWindow window(surface, "KINLIST");
    window.print_line("");
    window.print_line(" a line far wider than any terminal would be, " + std::string(500, 'x'));
    window.close_window();
  }
  std::fclose(out);
  std::string text(bytes, size);
  std::free(bytes);
  return text;
}

TEST(StreamSurfaceTest, APipeGetsTheLinesAlone) {
  EXPECT_EQ(printed(false),
            "\n a line far wider than any terminal would be, " + std::string(500, 'x') + "\n");
}

TEST(StreamSurfaceTest, ATerminalGetsTheTitleAndItsOldTitleBack) {
  EXPECT_EQ(printed(true),
            "\033[22;0t\033]0;KINLIST\007\n a line far wider than any terminal would be, " +
                std::string(500, 'x') + "\n\033[23;0t");
}

}  // namespace
}  // namespace kinlist
