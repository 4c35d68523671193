#include "window/x11/x11_message_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window/fitting_text.h"
#include "window/x11/x11_library.h"
#include "window/x11/x11_paint.h"
#include "window/x11/x11_surface.h"
#include "window/x11/x11_window_setup.h"

namespace kinlist {
namespace {

constexpr int margin = 16;
constexpr int sign_size = 32;
constexpr int widest_text = 520;
constexpr int button_min_width = 80;

int length_of(std::string_view text) { return x11_length(text.size()); }

int width_of(XFontStruct* font, std::string_view text) {
  return x11().XTextWidth(font, text.data(), length_of(text));
}

// The text's lines, each cut at its last blank that fits into `max_width`
// (or, with no such blank, after the last character that fits).
std::vector<std::string> wrap_lines(std::string_view text, XFontStruct* font, int max_width) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (width_of(font, line) > max_width) {
      const std::size_t fits = std::max<std::size_t>(
          longest_fitting_beginning(line, max_width,
                                    [&](std::string_view part) { return width_of(font, part); }),
          1);
      const std::size_t blank = line.rfind(' ', fits);
      if (blank != std::string_view::npos && blank > 0) {
        lines.emplace_back(line.substr(0, blank));
        line.remove_prefix(blank + 1);
      } else {
        lines.emplace_back(line.substr(0, fits));
        line.remove_prefix(fits);
      }
    }
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A red octagon with a white rim and "STOP" across it.
void draw_stop_sign(Display* display, Window window, GC gc, XFontStruct* font, int x, int y) {
  auto octagon = [&](int inset, unsigned long pixel) {
    const int size = sign_size - 1 - 2 * inset;
    const int corner = size * 29 / 100;
    const int left = x + inset;
    const int top = y + inset;
    XPoint points[8] = {
        {static_cast<short>(left + corner), static_cast<short>(top)},
        {static_cast<short>(left + size - corner), static_cast<short>(top)},
        {static_cast<short>(left + size), static_cast<short>(top + corner)},
        {static_cast<short>(left + size), static_cast<short>(top + size - corner)},
        {static_cast<short>(left + size - corner), static_cast<short>(top + size)},
        {static_cast<short>(left + corner), static_cast<short>(top + size)},
        {static_cast<short>(left), static_cast<short>(top + size - corner)},
        {static_cast<short>(left), static_cast<short>(top + corner)},
    };
    x11().XSetForeground(display, gc, pixel);
    x11().XFillPolygon(display, window, gc, points, 8, Convex, CoordModeOrigin);
  };
  const int screen = DefaultScreen(display);
  octagon(0, rgb_pixel(display, 0x800000));
  octagon(1, WhitePixel(display, screen));
  octagon(3, rgb_pixel(display, 0xe00000));

  x11().XSetForeground(display, gc, WhitePixel(display, screen));
  const std::string_view word = "STOP";
  const int word_width = width_of(font, word);
  if (word_width <= sign_size - 8) {
    const int baseline = y + (sign_size + font->ascent - font->descent) / 2;
    x11().XDrawString(display, window, gc, x + (sign_size - word_width) / 2, baseline, word.data(),
                      length_of(word));
  } else {
    x11().XFillRectangle(display, window, gc, x + 6, y + sign_size / 2 - 2, sign_size - 12, 4);
  }
}

// A blue disc with a white rim and a white "i" in it.
void draw_information_sign(Display* display, Window window, GC gc, int x, int y) {
  const int screen = DefaultScreen(display);
  auto disc = [&](int inset, unsigned long pixel) {
    const auto size = static_cast<unsigned>(sign_size - 1 - 2 * inset);
    x11().XSetForeground(display, gc, pixel);
    x11().XFillArc(display, window, gc, x + inset, y + inset, size, size, 0, 360 * 64);
  };
  disc(0, rgb_pixel(display, 0x002080));
  disc(1, WhitePixel(display, screen));
  disc(3, rgb_pixel(display, 0x1050d0));
  x11().XSetForeground(display, gc, WhitePixel(display, screen));
  const int stem = sign_size / 8;
  const int middle = x + sign_size / 2 - stem / 2;
  x11().XFillRectangle(display, window, gc, middle, y + sign_size / 4 - 1,
                       static_cast<unsigned>(stem), static_cast<unsigned>(stem));
  x11().XFillRectangle(display, window, gc, middle, y + sign_size / 4 + stem + 1,
                       static_cast<unsigned>(stem), static_cast<unsigned>(sign_size / 2 - stem));
}

// A yellow triangle with a dark rim, on its base, and a black "!" in it.
void draw_warning_sign(Display* display, Window window, GC gc, int x, int y) {
  auto triangle = [&](int inset, unsigned long pixel) {
    // The inner triangle is set in twice as far at the apex as at the
    // base, so that the rim along the slopes comes close to the base's.
    const int top = y + 2 * inset;
    const int bottom = y + sign_size - 1 - inset;
    XPoint points[3] = {
        {static_cast<short>(x + sign_size / 2), static_cast<short>(top)},
        {static_cast<short>(x + sign_size - 1 - inset), static_cast<short>(bottom)},
        {static_cast<short>(x + inset), static_cast<short>(bottom)},
    };
    x11().XSetForeground(display, gc, pixel);
    x11().XFillPolygon(display, window, gc, points, 3, Convex, CoordModeOrigin);
  };
  triangle(0, rgb_pixel(display, 0x604800));
  triangle(2, rgb_pixel(display, 0xf8d020));
  x11().XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
  const int stem = sign_size / 8;
  const int middle = x + sign_size / 2 - stem / 2;
  x11().XFillRectangle(display, window, gc, middle, y + sign_size * 3 / 8,
                       static_cast<unsigned>(stem), static_cast<unsigned>(sign_size * 5 / 16));
  x11().XFillRectangle(display, window, gc, middle, y + sign_size * 3 / 4,
                       static_cast<unsigned>(stem), static_cast<unsigned>(stem));
}

void set_text_property(Display* display, Window window, const char* name, const char* type,
                       std::string_view value) {
  x11().XChangeProperty(display, window, x11().XInternAtom(display, name, False),
                        x11().XInternAtom(display, type, False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), length_of(value));
}

void set_atom_property(Display* display, Window window, const char* name,
                       const std::vector<const char*>& values) {
  std::vector<Atom> atoms;
  for (const char* value : values) atoms.push_back(x11().XInternAtom(display, value, False));
  x11().XChangeProperty(display, window, x11().XInternAtom(display, name, False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                        static_cast<int>(atoms.size()));
}

class MessageBox {
 public:
  // `owner` is the window the box stands for, or 0.
  MessageBox(Display* display, std::string_view caption, std::string_view text, MessageSign sign,
             Window owner)
      : display_(display), colours_(ControlColours::allocate(display)), sign_(sign) {
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    gc_ = x11().XCreateGC(display, root, 0, nullptr);
    font_ = query_default_font(display, gc_);
    if (!font_) return;

    const int screen_width = DisplayWidth(display, screen);
    const int screen_height = DisplayHeight(display, screen);
    lines_ = wrap_lines(text, font_, std::min(widest_text, std::max(100, screen_width - 160)));
    line_height_ = font_->ascent + font_->descent;
    int text_width = 0;
    for (const std::string& line : lines_) text_width = std::max(text_width, width_of(font_, line));
    const int text_height = static_cast<int>(lines_.size()) * line_height_;
    const int content_height = std::max(sign_size, text_height);
    text_x_ = margin + sign_size + margin;
    text_y_ = margin + (content_height - text_height) / 2;

    button_width_ = std::max(button_min_width, width_of(font_, "OK") + 24);
    button_height_ = line_height_ + 12;
    const int width = std::max(text_x_ + text_width + margin, button_width_ + 2 * margin);
    const int height = margin + content_height + margin + button_height_ + margin;

    XSetWindowAttributes attributes{};
    attributes.background_pixel = colours_.face;
    attributes.event_mask = ExposureMask | KeyPressMask | StructureNotifyMask;
    // In the middle of the screen; over the lower part of its owner, where
    // it hides none of the nine lines, when it has one.
    int x = (screen_width - width) / 2;
    int y = (screen_height - height) / 3;
    XWindowAttributes owned{};
    Window child = 0;
    int owner_x = 0, owner_y = 0;
    if (owner && x11().XGetWindowAttributes(display, owner, &owned) &&
        x11().XTranslateCoordinates(display, owner, root, 0, 0, &owner_x, &owner_y, &child)) {
      x = owner_x + (owned.width - width) / 2;
      y = owner_y + owned.height * 3 / 5 - height / 2;
    }
    x = std::clamp(x, 0, std::max(0, screen_width - width));
    y = std::clamp(y, 0, std::max(0, screen_height - height));
    box_ = x11().XCreateWindow(display, root, x, y, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                            LeaveWindowMask | OwnerGrabButtonMask;
    button_ = x11().XCreateWindow(
        display, box_, (width - button_width_) / 2, height - margin - button_height_,
        static_cast<unsigned>(button_width_), static_cast<unsigned>(button_height_), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);

    XSizeHints size_hints{};
    size_hints.flags = PPosition | PSize | PMinSize | PMaxSize;
    size_hints.x = x;
    size_hints.y = y;
    size_hints.width = size_hints.min_width = size_hints.max_width = width;
    size_hints.height = size_hints.min_height = size_hints.max_height = height;
    delete_window_ = set_top_level_properties(display, box_, size_hints, false);
    if (owner) x11().XSetTransientForHint(display, box_, owner);
    set_text_property(display, box_, "WM_NAME", "STRING", caption);
    set_text_property(display, box_, "_NET_WM_NAME", "UTF8_STRING", caption);
    set_atom_property(display, box_, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
    set_atom_property(display, box_, "_NET_WM_STATE",
                      {"_NET_WM_STATE_MODAL", "_NET_WM_STATE_ABOVE"});

    x11().XMapSubwindows(display, box_);
    x11().XMapRaised(display, box_);
    x11().XFlush(display);
  }

  ~MessageBox() {
    if (box_) x11().XDestroyWindow(display_, box_);
    if (font_) x11().XFreeFontInfo(nullptr, font_, 1);
    x11().XFreeGC(display_, gc_);
    x11().XFlush(display_);
  }

  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  bool shown() const { return box_ != 0; }
  bool confirmed() const { return confirmed_; }

  void handle(XEvent& event) {
    switch (event.type) {
      case Expose:
        if (event.xexpose.count != 0) break;
        if (event.xexpose.window == box_) draw_box();
        if (event.xexpose.window == button_) draw_button();
        break;
      case KeyPress: {
        char text[8];
        KeySym key = NoSymbol;
        x11().XLookupString(&event.xkey, text, sizeof text, &key, nullptr);
        if (key == XK_Return || key == XK_KP_Enter || key == XK_space || key == XK_Escape) {
          confirmed_ = true;
        }
        break;
      }
      case ButtonPress:
        if (event.xbutton.window == button_ && event.xbutton.button == Button1) {
          held_ = pointer_inside_ = true;
          draw_button();
        }
        break;
      case EnterNotify:
      case LeaveNotify:
        if (held_ && event.xcrossing.window == button_) {
          pointer_inside_ = event.type == EnterNotify;
          draw_button();
        }
        break;
      case ButtonRelease:
        if (held_ && event.xbutton.button == Button1) {
          held_ = false;
          const XButtonEvent& release = event.xbutton;
          // A click is a press and a release both on the button.
          if (release.window == button_ && release.x >= 0 && release.y >= 0 &&
              release.x < button_width_ && release.y < button_height_) {
            confirmed_ = true;
          }
          draw_button();
        }
        break;
      case ClientMessage:
        if (event.xclient.window == box_ &&
            static_cast<Atom>(event.xclient.data.l[0]) == delete_window_) {
          confirmed_ = true;
        }
        break;
      case MappingNotify:
        x11().XRefreshKeyboardMapping(&event.xmapping);
        break;
      default:
        break;
    }
  }

 private:
  void draw_box() {
    switch (sign_) {
      case MessageSign::stop:
        draw_stop_sign(display_, box_, gc_, font_, margin, margin);
        break;
      case MessageSign::warning:
        draw_warning_sign(display_, box_, gc_, margin, margin);
        break;
      case MessageSign::information:
        draw_information_sign(display_, box_, gc_, margin, margin);
        break;
    }
    x11().XSetForeground(display_, gc_, colours_.black);
    int baseline = text_y_ + font_->ascent;
    for (const std::string& line : lines_) {
      x11().XDrawString(display_, box_, gc_, text_x_, baseline, line.data(), length_of(line));
      baseline += line_height_;
    }
  }

  void draw_button() {
    const bool down = held_ && pointer_inside_;
    if (down) {
      draw_sunken_box(display_, button_, gc_, colours_, 0, 0, button_width_, button_height_);
    } else {
      draw_raised_box(display_, button_, gc_, colours_, 0, 0, button_width_, button_height_);
    }
    // The default button's second outline.
    x11().XSetForeground(display_, gc_, colours_.black);
    x11().XDrawRectangle(display_, button_, gc_, 1, 1, static_cast<unsigned>(button_width_ - 3),
                         static_cast<unsigned>(button_height_ - 3));
    const std::string_view label = "OK";
    const int shift = down ? 1 : 0;
    const int x = (button_width_ - width_of(font_, label)) / 2 + shift;
    const int y = (button_height_ + font_->ascent - font_->descent) / 2 + shift;
    x11().XDrawString(display_, button_, gc_, x, y, label.data(), length_of(label));
  }

  Display* display_;
  ControlColours colours_;
  MessageSign sign_;
  GC gc_ = nullptr;
  XFontStruct* font_ = nullptr;
  Window box_ = 0;
  Window button_ = 0;
  Atom delete_window_ = 0;
  std::vector<std::string> lines_;
  int line_height_ = 0;
  int text_x_ = 0;
  int text_y_ = 0;
  int button_width_ = 0;
  int button_height_ = 0;
  bool held_ = false;
  bool pointer_inside_ = false;
  bool confirmed_ = false;
};

}  // namespace

bool show_x11_message_box(const char* display_name, std::string_view caption, std::string_view text,
                          X11Surface* behind, MessageSign sign) {
  if (!load_x11_library()) return false;
  Display* display = x11().XOpenDisplay(display_name);
  if (!display) return false;
  ::fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  // A box whose display goes away counts as confirmed: no one is left to.
  bool lost = false;
  x11().XSetIOErrorExitHandler(
      display, [](Display*, void* flag) { *static_cast<bool*>(flag) = true; }, &lost);
  bool shown = false;
  {
    MessageBox box(display, caption, text, sign, behind ? behind->window_id() : 0);
    shown = box.shown();
    while (shown && !box.confirmed() && !lost) {
      if (behind) behind->process_events();
      while (!box.confirmed() && !lost && x11().XPending(display) > 0) {
        XEvent event;
        x11().XNextEvent(display, &event);
        box.handle(event);
      }
      if (box.confirmed() || lost) break;
      // XPending has sent what was drawn and found nothing more to read. A
      // flush here could read events into Xlib's queue, and the poll would
      // then sleep on a socket with nothing left in it: the box would stay
      // unpainted until the next event came in.
      pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {-1, POLLIN, 0}};
      nfds_t count = 1;
      if (behind && behind->event_fd() >= 0) watched[count++].fd = behind->event_fd();
      ::poll(watched, count, -1);
    }
  }
  x11().XCloseDisplay(display);
  return shown;
}

}  // namespace kinlist
