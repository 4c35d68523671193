#pragma once

#include <string_view>

namespace kinlist {

// How a run ended, for what shows its end: its work done; done, with
// something the user should notice (a folder that holds no pages); or
// failed.
enum class RunEnd { done, warning, failed };

// What the output window draws on, in pixel units: an X11 window, the
// terminal (one character a pixel), or memory in the tests.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  virtual void set_title(std::string_view title) = 0;
  virtual int client_width() = 0;
  virtual int client_height() = 0;
  virtual int text_width(std::string_view text) = 0;
  // The font's character height plus its leading.
  virtual int line_height() = 0;

  virtual void draw_text(int x, int y, std::string_view text) = 0;
  // Moves the whole client area up by `pixels`.
  virtual void scroll_up(int pixels) = 0;
  // Paints the strip from `top` to the bottom edge white.
  virtual void fill_white_below(int top) = 0;
  // A printed line is complete: a stream shows it now.
  virtual void line_completed() {}

  // The run is over: an X11 window shows `text` in a message box in
  // front of its lines, with the sign of how the run ended (an
  // information sign, a warning sign or a stop sign), and returns once the
  // user has confirmed it. A stream shows nothing more: what it would say
  // is on standard error already.
  virtual void show_end_of_run(std::string_view text, RunEnd how) {
    static_cast<void>(text);
    static_cast<void>(how);
  }

  virtual void close() {}
};

}  // namespace kinlist
