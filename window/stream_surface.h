#pragma once

#include <cstdio>
#include <string>

#include "window/drawing_surface.h"

namespace kinlist {

// The window as a stream of lines: standard output, or a terminal. Each
// printed line goes out with its line end as it completes; the terminal
// wraps and scrolls by itself, so the surface is as wide and high as
// needed. On a terminal the title goes to the title bar, and the earlier
// title comes back when the window closes.
class StreamSurface final : public DrawingSurface {
 public:
  StreamSurface(std::FILE* out, bool is_terminal);

  void set_title(std::string_view title) override;
  int client_width() override;
  int client_height() override;
  int text_width(std::string_view text) override;
  int line_height() override { return 1; }
  void draw_text(int x, int y, std::string_view text) override;
  void scroll_up(int) override {}
  void fill_white_below(int) override {}
  void line_completed() override;
  void close() override;

 private:
  std::FILE* out_;
  bool is_terminal_;
  bool title_set_ = false;
};

}  // namespace kinlist
