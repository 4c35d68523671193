#include "window/x11/x11_surface.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "window/x11/x11_library.h"
#include "window/x11/x11_message_box.h"
#include "window/x11/x11_paint.h"
#include "window/x11/x11_window_setup.h"

namespace kinlist {
namespace {

// Core X fonts carry no external leading (see the class comment).
constexpr int font_leading = 0;

// A failed request (say, no memory on the server for a larger pixmap) must
// not end the run, as Xlib's default handler would: the drawing it served
// is lost, nothing else.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Xlib's own handler calls a lost connection fatal; here the run goes on.
int quiet_io_error(Display*) { return 0; }

std::string latin1_to_utf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xc0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return utf8;
}

}  // namespace

struct X11Surface::State {
  Display* display = nullptr;
  // The display's name as opened, for the message boxes.
  std::string display_name;
  Window window = 0;
  GC text_gc = nullptr;   // black on white in the default font
  GC paint_gc = nullptr;  // fills and the scroll bars
  XFontStruct* font = nullptr;
  ControlColours colours{};
  Atom utf8_string = 0;

  // What has been drawn into the client area. Never smaller than the
  // client area, so it keeps what a narrower or lower window hides.
  Pixmap canvas = 0;
  int canvas_width = 0;
  int canvas_height = 0;

  int width = initial_width;
  int height = initial_height;
  bool break_pressed = false;
  // The connection broke (the server went, or the window was killed): the
  // run goes on without the window.
  bool lost = false;

  static void on_connection_lost(Display*, void* state) {
    auto* self = static_cast<State*>(state);
    if (!self->lost) {
      std::fputs(
          "kinlist: the connection to the X display was lost; the run goes on without its "
          "window\n",
          stderr);
    }
    self->lost = true;
  }

  // The display while the window can be drawn on, else null.
  Display* live() const { return lost ? nullptr : display; }

  int client_width() const { return std::max(0, width - scroll_bar_size); }
  int client_height() const { return std::max(0, height - scroll_bar_size); }

  void fill_canvas(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    x11().XSetForeground(display, paint_gc, colours.white);
    x11().XFillRectangle(display, canvas, paint_gc, x, y, static_cast<unsigned>(w),
                         static_cast<unsigned>(h));
  }

  // Copies a part of the canvas to the window, within the client area.
  void show(int x, int y, int w, int h) {
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(client_width(), x + w);
    const int bottom = std::min(client_height(), y + h);
    if (right <= left || bottom <= top) return;
    x11().XCopyArea(display, canvas, window, text_gc, left, top,
                    static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), left,
                    top);
  }

  void show_all() { show(0, 0, client_width(), client_height()); }

  // Grows the canvas to the client area, keeping what is on it.
  void fit_canvas() {
    const int w = std::max(canvas_width, client_width());
    const int h = std::max(canvas_height, client_height());
    if (w == canvas_width && h == canvas_height) return;
    const Pixmap old = canvas;
    canvas =
        x11().XCreatePixmap(display, window, static_cast<unsigned>(std::max(1, w)),
                            static_cast<unsigned>(std::max(1, h)),
                            static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    fill_canvas(0, 0, w, h);
    if (old) {
      if (canvas_width > 0 && canvas_height > 0) {
        x11().XCopyArea(display, old, canvas, text_gc, 0, 0, static_cast<unsigned>(canvas_width),
                        static_cast<unsigned>(canvas_height), 0, 0);
      }
      x11().XFreePixmap(display, old);
    }
    canvas_width = w;
    canvas_height = h;
  }

  void on_expose(const XExposeEvent& exposed) {
    show(exposed.x, exposed.y, exposed.width, exposed.height);
    if (exposed.x + exposed.width > client_width() ||
        exposed.y + exposed.height > client_height()) {
      draw_scroll_bars(display, window, paint_gc, colours, width, height, scroll_bar_size);
    }
  }

  void on_key(XKeyEvent& key) {
    char text[8];
    KeySym typed = NoSymbol;
    x11().XLookupString(&key, text, sizeof text, &typed, nullptr);
    const KeySym base = x11().XLookupKeysym(&key, 0);
    const bool control = (key.state & ControlMask) != 0;
    // Ctrl+Pause gives Break on a PC keyboard map; Ctrl+C as in a terminal.
    if (typed == XK_Break || base == XK_Break ||
        (control && (base == XK_Pause || base == XK_Cancel || base == XK_c || base == XK_C))) {
      break_pressed = true;
    }
  }

  void handle(XEvent& event) {
    switch (event.type) {
      case Expose:
        if (event.xexpose.window == window) on_expose(event.xexpose);
        break;
      case ConfigureNotify:
        if (event.xconfigure.window == window) {
          width = event.xconfigure.width;
          height = event.xconfigure.height;
          fit_canvas();
        }
        break;
      case KeyPress:
        on_key(event.xkey);
        break;
      case MappingNotify:
        x11().XRefreshKeyboardMapping(&event.xmapping);
        break;
      default:
        // A close request (WM_DELETE_WINDOW) comes as a ClientMessage and
        // is ignored: the window stays while the run lasts.
        break;
    }
  }

  void destroy() {
    if (!display) return;
    if (canvas) x11().XFreePixmap(display, canvas);
    if (font) x11().XFreeFontInfo(nullptr, font, 1);
    if (text_gc) x11().XFreeGC(display, text_gc);
    if (paint_gc) x11().XFreeGC(display, paint_gc);
    if (window) x11().XDestroyWindow(display, window);
    x11().XCloseDisplay(display);
    display = nullptr;
    window = 0;
    canvas = 0;
    font = nullptr;
    text_gc = paint_gc = nullptr;
  }
};

std::unique_ptr<X11Surface> X11Surface::open(const char* display_name) {
  if (!load_x11_library()) return nullptr;
  auto state = std::make_unique<State>();
  Display* display = x11().XOpenDisplay(display_name);
  if (!display) return nullptr;
  state->display = display;
  state->display_name = DisplayString(display);
  // Batches started later must not hold our connection open.
  ::fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  x11().XSetErrorHandler(ignore_x_error);
  x11().XSetIOErrorHandler(quiet_io_error);
  x11().XSetIOErrorExitHandler(display, State::on_connection_lost, state.get());

  const int screen = DefaultScreen(display);
  state->colours = ControlColours::allocate(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = state->colours.white;
  attributes.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask;
  // The server clears the whole window on a resize and asks for all of it
  // again: the scroll bars move with the edges.
  attributes.bit_gravity = ForgetGravity;
  state->window = x11().XCreateWindow(
      display, RootWindow(display, screen), 0, 0, initial_width, initial_height, 0, CopyFromParent,
      InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWBitGravity, &attributes);

  XGCValues values{};
  values.foreground = state->colours.black;
  values.background = state->colours.white;
  values.graphics_exposures = False;
  const unsigned long mask = GCForeground | GCBackground | GCGraphicsExposures;
  state->text_gc = x11().XCreateGC(display, state->window, mask, &values);
  state->paint_gc = x11().XCreateGC(display, state->window, mask, &values);

  state->font = query_default_font(display, state->text_gc);
  if (!state->font) {
    state->destroy();
    return nullptr;
  }

  state->fit_canvas();

  XSizeHints size_hints{};
  size_hints.flags = PSize | PMinSize;
  size_hints.width = initial_width;
  size_hints.height = initial_height;
  size_hints.min_width = 3 * scroll_bar_size;
  size_hints.min_height = 3 * scroll_bar_size;
  set_top_level_properties(display, state->window, size_hints, true);
  state->utf8_string = x11().XInternAtom(display, "UTF8_STRING", False);

  x11().XMapWindow(display, state->window);
  x11().XFlush(display);
  return std::unique_ptr<X11Surface>(new X11Surface(std::move(state)));
}

X11Surface::X11Surface(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Surface::~X11Surface() { state_->destroy(); }

void X11Surface::set_title(std::string_view title) {
  State& s = *state_;
  if (!s.live()) return;
  // WM_NAME and WM_ICON_NAME hold Latin-1, their _NET_ forms UTF-8.
  const std::string latin1(title);
  const std::string utf8 = latin1_to_utf8(title);
  for (const char* name : {"WM_NAME", "WM_ICON_NAME"}) {
    x11().XChangeProperty(s.display, s.window, x11().XInternAtom(s.display, name, False), XA_STRING,
                          8, PropModeReplace, reinterpret_cast<const unsigned char*>(latin1.data()),
                          x11_length(latin1.size()));
  }
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    x11().XChangeProperty(s.display, s.window, x11().XInternAtom(s.display, name, False),
                          s.utf8_string, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(utf8.data()),
                          x11_length(utf8.size()));
  }
  x11().XFlush(s.display);
}

// The size is asked for at every step of a line, so a resize that has come
// in meanwhile counts at once.
int X11Surface::client_width() {
  process_events();
  return state_->client_width();
}

int X11Surface::client_height() {
  process_events();
  return state_->client_height();
}

int X11Surface::text_width(std::string_view text) {
  if (!state_->font) return 0;
  return x11().XTextWidth(state_->font, text.data(), x11_length(text.size()));
}

int X11Surface::line_height() {
  if (!state_->font) return 1;
  return state_->font->ascent + state_->font->descent + font_leading;
}

void X11Surface::draw_text(int x, int y, std::string_view text) {
  State& s = *state_;
  if (!s.live() || text.empty()) return;
  x11().XDrawString(s.display, s.canvas, s.text_gc, x, y + s.font->ascent, text.data(),
                    x11_length(text.size()));
  s.show(x, y, text_width(text), line_height());
  x11().XFlush(s.display);
}

void X11Surface::scroll_up(int pixels) {
  State& s = *state_;
  if (!s.live() || pixels <= 0) return;
  if (pixels < s.canvas_height) {
    x11().XCopyArea(s.display, s.canvas, s.canvas, s.text_gc, 0, pixels,
                    static_cast<unsigned>(s.canvas_width),
                    static_cast<unsigned>(s.canvas_height - pixels), 0, 0);
    s.fill_canvas(0, s.canvas_height - pixels, s.canvas_width, pixels);
  } else {
    s.fill_canvas(0, 0, s.canvas_width, s.canvas_height);
  }
  s.show_all();
  x11().XFlush(s.display);
}

void X11Surface::fill_white_below(int top) {
  State& s = *state_;
  if (!s.live()) return;
  const int from = std::max(0, top);
  s.fill_canvas(0, from, s.canvas_width, s.canvas_height - from);
  s.show_all();
  x11().XFlush(s.display);
}

void X11Surface::line_completed() {
  if (Display* display = state_->live()) x11().XFlush(display);
}

void X11Surface::show_end_of_run(std::string_view text, RunEnd how) {
  // A window that the user has done away with (xkill) takes no box either:
  // what the run has to say is on standard error.
  if (!state_->live()) return;
  const bool failed = how == RunEnd::failed;
  const MessageSign sign = failed                   ? MessageSign::stop
                           : how == RunEnd::warning ? MessageSign::warning
                                                    : MessageSign::information;
  show_x11_message_box(state_->display_name.c_str(), failed ? error_box_caption : done_box_caption,
                       text, this, sign);
}

unsigned long X11Surface::window_id() const { return state_->window; }

void X11Surface::close() { state_->destroy(); }

int X11Surface::event_fd() {
  Display* display = state_->live();
  return display ? ConnectionNumber(display) : -1;
}

void X11Surface::process_events() {
  State& s = *state_;
  if (!s.live()) return;
  // XPending sends what was drawn before it looks for events, and the loop
  // ends when it has found none more: the waits then sleep on the socket.
  // No flush after it: a flush may read events into Xlib's queue, where a
  // sleep on the socket does not see them, and a window that is uncovered
  // then would stay unpainted for the rest of the wait.
  while (s.live() && x11().XPending(s.display) > 0) {
    XEvent event;
    x11().XNextEvent(s.display, &event);
    s.handle(event);
  }
}

bool X11Surface::take_break() {
  const bool pressed = state_->break_pressed;
  state_->break_pressed = false;
  return pressed;
}

}  // namespace kinlist
