#include "x11_test_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "desktop/png_image.h"

extern char** environ;

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

// The program under test may go away while we look at its windows.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

std::string atom_name(Display* display, Atom atom) {
  if (atom == None) return "";
  char* name = XGetAtomName(display, atom);
  std::string result = name ? name : "";
  if (name) XFree(name);
  return result;
}

void collect_named(Display* display, Window window, const std::string& title,
                   std::vector<XWindowId>& found) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    if (title == name) found.push_back(window);
    XFree(name);
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) collect_named(display, children[i], title, found);
  if (children) XFree(children);
}

}  // namespace

Image Image::part(int part_width, int part_height) const {
  Image result;
  result.width = std::min(width, part_width);
  result.height = std::min(height, part_height);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) result.pixels.push_back(at(x, y));
  }
  return result;
}

bool Image::row_has_dark(int y, int left, int right) const {
  for (int x = std::max(0, left); x < std::min(width, right); ++x) {
    const std::uint32_t p = at(x, y);
    const unsigned luminance = (((p >> 16) & 0xff) * 3 + ((p >> 8) & 0xff) * 6 + (p & 0xff)) / 10;
    if (luminance < 128) return true;
  }
  return false;
}

std::string VirtualDisplay::xvfb_path() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

VirtualDisplay::VirtualDisplay() {
  const std::string xvfb = xvfb_path();
  if (xvfb.empty()) throw std::runtime_error("Xvfb is not installed");
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The server writes the display number it took to descriptor 3 once it
  // takes connections. No backing store, so that the program under test
  // must redraw what is uncovered by itself.
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  std::vector<std::string> args = {xvfb,          "-displayfd", "3",   "-screen", "0",
                                   "1024x768x24", "-nolisten",  "tcp", "-bs"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int failed = ::posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  if (failed) {
    ::close(ready[0]);
    throw std::runtime_error("cannot start Xvfb: " + std::string(std::strerror(failed)));
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd watched{ready[0], POLLIN, 0};
    if (::poll(&watched, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not come up");
  }
  name_ = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

XClient::XClient(const std::string& display_name) {
  display_ = XOpenDisplay(display_name.c_str());
  if (!display_) throw std::runtime_error("cannot open display " + display_name);
  XSetErrorHandler(ignore_x_error);
}

XClient::~XClient() { XCloseDisplay(display_); }

std::vector<XWindowId> XClient::windows_named(const std::string& title) {
  std::vector<XWindowId> found;
  collect_named(display_, DefaultRootWindow(display_), title, found);
  return found;
}

std::optional<XWindowId> XClient::wait_for_window(const std::string& title,
                                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    for (const XWindowId window : windows_named(title)) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, window, &attributes) &&
          attributes.map_state == IsViewable) {
        return window;
      }
    }
    std::this_thread::sleep_for(10ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool XClient::wait_until_gone(const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!windows_named(title).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

Property XClient::property(XWindowId window, const std::string& name) {
  Property result;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, name.c_str(), False), 0, 1 << 20,
                         False, AnyPropertyType, &type, &format, &count, &left, &data) != Success) {
    return result;
  }
  result.type = atom_name(display_, type);
  result.format = format;
  if (data && format == 8) result.bytes.assign(reinterpret_cast<char*>(data), count);
  if (data && format == 32) {
    const long* items = reinterpret_cast<const long*>(data);
    result.items.assign(items, items + count);
  }
  if (data) XFree(data);
  return result;
}

std::vector<XWindowId> XClient::children(XWindowId window) {
  Window root = 0, parent = 0;
  Window* list = nullptr;
  unsigned int count = 0;
  std::vector<XWindowId> result;
  if (!XQueryTree(display_, window, &root, &parent, &list, &count)) return result;
  result.assign(list, list + count);
  if (list) XFree(list);
  return result;
}

XWindowId XClient::frame_of(XWindowId window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &list, &count)) return window;
    if (list) XFree(list);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

std::pair<int, int> XClient::size(XWindowId window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window, &attributes)) return {0, 0};
  return {attributes.width, attributes.height};
}

Image XClient::image(XWindowId window, int x, int y, int width, int height) {
  Image result;
  XImage* grabbed = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!grabbed) return result;
  result.width = width;
  result.height = height;
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0u;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(grabbed, column, row);
      result.pixels.push_back(channel(pixel, visual->red_mask) << 16 |
                              channel(pixel, visual->green_mask) << 8 |
                              channel(pixel, visual->blue_mask));
    }
  }
  XDestroyImage(grabbed);
  return result;
}

Image XClient::screen_image() {
  const int screen = DefaultScreen(display_);
  return image(RootWindow(display_, screen), 0, 0, DisplayWidth(display_, screen),
               DisplayHeight(display_, screen));
}

Image XClient::screen_image(const std::vector<XWindowId>& windows) {
  const Window root = DefaultRootWindow(display_);
  int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
  for (const XWindowId window : windows) {
    const XWindowId frame = frame_of(window);
    const auto [width, height] = size(frame);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, frame, root, 0, 0, &x, &y, &child);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + width);
    bottom = std::max(bottom, y + height);
  }
  if (left >= right || top >= bottom) return {};
  return image(root, left, top, right - left, bottom - top);
}

void XClient::send_close_request(XWindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XClient::send_key(XWindowId window, unsigned long keysym, unsigned int modifiers) {
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = display_;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display_);
  event.xkey.subwindow = None;
  event.xkey.time = CurrentTime;
  event.xkey.x = event.xkey.y = 1;
  event.xkey.x_root = event.xkey.y_root = 1;
  event.xkey.state = modifiers;
  event.xkey.keycode = XKeysymToKeycode(display_, keysym);
  event.xkey.same_screen = True;
  XSendEvent(display_, window, True, KeyPressMask, &event);
  event.xkey.type = KeyRelease;
  XSendEvent(display_, window, True, KeyReleaseMask, &event);
  XSync(display_, False);
}

void XClient::click(XWindowId window, int x, int y) {
  XEvent event{};
  event.xbutton.type = ButtonPress;
  event.xbutton.display = display_;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display_);
  event.xbutton.time = CurrentTime;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.button = Button1;
  event.xbutton.same_screen = True;
  XSendEvent(display_, window, True, ButtonPressMask, &event);
  event.xbutton.type = ButtonRelease;
  event.xbutton.state = Button1Mask;
  XSendEvent(display_, window, True, ButtonReleaseMask, &event);
  XSync(display_, False);
}

void XClient::resize(XWindowId window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XClient::kill_client(XWindowId window) {
  XKillClient(display_, window);
  XSync(display_, False);
}

void XClient::cover(XWindowId window, int x, int y, int width, int height) {
  int root_x = 0, root_y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y,
                        &child);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
  const Window cover =
      XCreateWindow(display_, DefaultRootWindow(display_), root_x, root_y,
                    static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display_, cover);
  XSync(display_, False);
  std::this_thread::sleep_for(200ms);
  XDestroyWindow(display_, cover);
  XSync(display_, False);
}

int XClient::default_font_text_width(const std::string& text) {
  XFontStruct* font =
      XQueryFont(display_, XGContextFromGC(DefaultGC(display_, DefaultScreen(display_))));
  if (!font) return 0;
  const int width = XTextWidth(font, text.data(), static_cast<int>(text.size()));
  XFreeFontInfo(nullptr, font, 1);
  return width;
}

int XClient::default_font_line_height() {
  XFontStruct* font =
      XQueryFont(display_, XGContextFromGC(DefaultGC(display_, DefaultScreen(display_))));
  if (!font) return 0;
  const int height = font->ascent + font->descent;
  XFreeFontInfo(nullptr, font, 1);
  return height;
}

void XClient::sync() { XSync(display_, False); }

void write_png(const std::filesystem::path& path, const Image& image) {
  ArgbImage opaque{image.width, image.height, {}};
  for (const std::uint32_t pixel : image.pixels) opaque.pixels.push_back(0xff000000u | pixel);
  const std::string png = png_image(opaque);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::chrono::milliseconds cpu_time(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses: utime and
  // stime are the 12th and 13th of them.
  const std::size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) return std::chrono::milliseconds(0);
  std::istringstream fields(text.substr(name_end + 1));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) ticks += std::stol(field);
  }
  return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

}  // namespace kinlist::testing
