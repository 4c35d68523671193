#include "window/output_window.h"

#include <algorithm>

#include "window/fitting_text.h"

namespace kinlist {

OutputWindow::OutputWindow(DrawingSurface& surface, std::string_view title) : surface_(surface) {
  surface_.set_title(title);
}

void OutputWindow::show_end_of_run(std::string_view text, RunEnd how) {
  surface_.show_end_of_run(text, how);
}

int OutputWindow::last_row_top() {
  const int h = std::max(1, surface_.line_height());
  const int rows = surface_.client_height() / h;
  return (rows - 1) * h;
}

void OutputWindow::print_line(std::string_view text) {
  while (true) {
    const int room = surface_.client_width() - x_;
    if (surface_.text_width(text) <= room) {
      surface_.draw_text(x_, y_, text);
      x_ += surface_.text_width(text);
      break;
    }
    // The longest beginning that fits; at least one byte, so that a window
    // narrower than one character still comes to an end.
    std::size_t fits = longest_fitting_beginning(
        text, room, [&](std::string_view part) { return surface_.text_width(part); });
    if (fits == 0 && x_ == 0) fits = 1;
    surface_.draw_text(x_, y_, text.substr(0, fits));
    text.remove_prefix(fits);
    carriage_return_step();
  }
  carriage_return_step();
  line_feed_step();
  surface_.line_completed();
}

void OutputWindow::carriage_return_step() {
  const int h = surface_.line_height();
  const int last = last_row_top();
  if (y_ + h > last) {
    surface_.scroll_up(h);
    surface_.fill_white_below(last);
  } else {
    y_ += h;
  }
  x_ = 0;
}

void OutputWindow::line_feed_step() {
  const int h = surface_.line_height();
  const int last = last_row_top();
  if (y_ + h > last) {
    surface_.scroll_up(h);
    surface_.fill_white_below(last);
    y_ -= h;
  }
}

void OutputWindow::close_window() { surface_.close(); }

}  // namespace kinlist
