#pragma once

#include <string_view>

#include "window/drawing_surface.h"

namespace kinlist {

// The program's one text window: a pen that writes lines from the top-left
// corner down, wraps a line that is too wide and scrolls the contents up
// when the last whole row is reached.
class OutputWindow {
 public:
  // Sets the title; the pen stands at (0, 0).
  OutputWindow(DrawingSurface& surface, std::string_view title);

  // Draws the text at the pen and ends the line.
  void print_line(std::string_view text);
  // Shows how the run ended, in front of the lines (DrawingSurface::
  // show_end_of_run); returns once the user has seen it.
  void show_end_of_run(std::string_view text, RunEnd how);
  void close_window();

  int pen_x() const { return x_; }
  int pen_y() const { return y_; }

 private:
  void carriage_return_step();
  void line_feed_step();
  // The top of the last whole row of the client area.
  int last_row_top();

  DrawingSurface& surface_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace kinlist
