#pragma once

#include <memory>
#include <string_view>

#include "window/drawing_surface.h"

namespace kinlist {

// The output window as a top-level window on an X display: resizable, a
// white client area with black text in the server's default font, a
// horizontal and a vertical scroll bar that stay at 0 of their range of 0
// to 1000 and do nothing, and the program's icon. Its close box is taken
// and ignored; the window goes at close(). Should the connection break
// (the server goes, or the window is killed), the run goes on without it.
//
// Everything drawn goes first into a pixmap of our own that is at least as
// large as the client area, and from there to the window, so that a part of
// the window that was covered, or that a resize uncovers, shows its text
// again. A resize keeps the lines where they are; the pen rules go on from
// the new size. The line height is the font's ascent plus descent: core X
// fonts have no external leading, their ascent and descent already span the
// font's line spacing, so the leading is 0.
//
// The events are served when the waits ask (process_events) and whenever
// the output window asks for the client area's size.
class X11Surface final : public DrawingSurface {
 public:
  // Width of the vertical and height of the horizontal scroll bar, which
  // the client area for text leaves out.
  static constexpr int scroll_bar_size = 17;
  // The window's size when it opens, scroll bars included.
  static constexpr int initial_width = 640;
  static constexpr int initial_height = 360;

  // Loads Xlib (see load_x11_library), connects to the display (null: the
  // one $DISPLAY names) and maps the window; null when Xlib cannot be
  // loaded or the display cannot be opened.
  static std::unique_ptr<X11Surface> open(const char* display_name);
  ~X11Surface() override;
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  void set_title(std::string_view title) override;
  int client_width() override;
  int client_height() override;
  int text_width(std::string_view text) override;
  int line_height() override;
  void draw_text(int x, int y, std::string_view text) override;
  void scroll_up(int pixels) override;
  void fill_white_below(int top) override;
  void line_completed() override;
  // A message box in front of the window, which goes on redrawing behind
  // it; "KINLIST - Done" with an information sign (a warning sign for a
  // run that calls for a look, such as one in a folder without pages), or
  // "KINLIST - Error" with a stop sign. None once the connection is lost.
  void show_end_of_run(std::string_view text, RunEnd how) override;
  // Destroys the window and closes the connection; later calls draw nothing.
  void close() override;

  // A descriptor that becomes readable when events arrive, or -1 once the
  // window is gone.
  int event_fd();
  // Handles every event that has come in.
  void process_events();
  // True when Ctrl+Break was pressed in the window since the last look.
  bool take_break();

  // The window's X id, for a message box to stand in front of; 0 once it
  // is closed.
  unsigned long window_id() const;

  struct State;

 private:
  explicit X11Surface(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace kinlist
