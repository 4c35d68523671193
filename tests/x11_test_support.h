#pragma once

// Helpers for the X11 window tests: an X server of the tests' own, and
// a connection to it that finds the program's windows, reads their
// properties and pixels back, and acts as a user or a window manager would.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

namespace kinlist::testing {

using XWindowId = unsigned long;

// An Xvfb server on a display number it picks itself among the free ones,
// stopped when the object goes.
class VirtualDisplay {
 public:
  // The path of Xvfb on PATH, or empty when it is not installed.
  static std::string xvfb_path();

  // Starts the server and waits until it takes connections; throws
  // std::runtime_error when it does not come up.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Pixels as 0xRRGGBB, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // The top-left part of the given size.
  Image part(int part_width, int part_height) const;
  // Whether any pixel of row `y`, from x = `left` up to `right`, is dark.
  bool row_has_dark(int y, int left, int right) const;
  bool operator==(const Image&) const = default;
};

struct Property {
  std::string type;  // the name of its type atom, empty when it is not set
  int format = 0;
  std::string bytes;        // format 8
  std::vector<long> items;  // format 32
};

class XClient {
 public:
  explicit XClient(const std::string& display_name);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The windows below the root whose WM_NAME is `title`, at any depth.
  std::vector<XWindowId> windows_named(const std::string& title);
  // Waits for a window with that WM_NAME to be mapped; nullopt on time-out.
  std::optional<XWindowId> wait_for_window(const std::string& title,
                                           std::chrono::milliseconds timeout);
  // Waits until no window has that WM_NAME any more.
  bool wait_until_gone(const std::string& title, std::chrono::milliseconds timeout);

  Property property(XWindowId window, const std::string& name);
  std::vector<XWindowId> children(XWindowId window);
  // The window's ancestor just below the root: the window manager's frame
  // around it, or the window itself where there is no window manager.
  XWindowId frame_of(XWindowId window);
  // Width and height.
  std::pair<int, int> size(XWindowId window);
  Image image(XWindowId window, int x, int y, int width, int height);
  // The whole screen, as the root window shows it, or the part of it that
  // holds all the given windows (in their frames, if they have any).
  Image screen_image();
  Image screen_image(const std::vector<XWindowId>& windows);

  // What a window manager sends for the close box.
  void send_close_request(XWindowId window);
  void send_key(XWindowId window, unsigned long keysym, unsigned int modifiers);
  // A press and a release of the first button at (x, y) of the window.
  void click(XWindowId window, int x, int y);
  void resize(XWindowId window, int width, int height);
  // Closes the connection of the program that owns the window, as xkill does.
  void kill_client(XWindowId window);
  // Maps a black window of our own over a rectangle of `window` (in its
  // coordinates), keeps it there for a moment, and takes it away again.
  void cover(XWindowId window, int x, int y, int width, int height);
  // The widths of texts in the server's default font.
  int default_font_text_width(const std::string& text);
  int default_font_line_height();
  void sync();

 private:
  _XDisplay* display_ = nullptr;
};

// Writes the image as a PNG file, every pixel opaque.
void write_png(const std::filesystem::path& path, const Image& image);

// Processor time (user + system) a process has used so far.
std::chrono::milliseconds cpu_time(pid_t pid);

}  // namespace kinlist::testing
