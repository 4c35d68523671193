#include "window/x11/x11_window_setup.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "window/x11/x11_icon.h"
#include "window/x11/x11_library.h"

namespace kinlist {

int x11_length(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

XFontStruct* query_default_font(Display* display, GC gc) {
  XFontStruct* font = x11().XQueryFont(display, x11().XGContextFromGC(gc));
  if (!font) {
    font = x11().XLoadQueryFont(display, "fixed");
    if (font) x11().XSetFont(display, gc, font->fid);
  }
  return font;
}

Atom set_top_level_properties(Display* display, Window window, const XSizeHints& size,
                              bool with_icon) {
  XSizeHints* size_hints = x11().XAllocSizeHints();
  *size_hints = size;
  XWMHints* wm_hints = x11().XAllocWMHints();
  wm_hints->flags = InputHint | StateHint;
  wm_hints->input = True;
  wm_hints->initial_state = NormalState;
  if (with_icon) make_icon_hints(display, window, *wm_hints);
  XClassHint* class_hint = x11().XAllocClassHint();
  std::string name = "kinlist";
  std::string class_name = "Kinlist";
  class_hint->res_name = name.data();
  class_hint->res_class = class_name.data();
  x11().XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, size_hints, wm_hints,
                         class_hint);
  x11().XFree(size_hints);
  x11().XFree(wm_hints);
  x11().XFree(class_hint);

  const long pid = ::getpid();
  x11().XChangeProperty(display, window, x11().XInternAtom(display, "_NET_WM_PID", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
  Atom delete_window = x11().XInternAtom(display, "WM_DELETE_WINDOW", False);
  x11().XSetWMProtocols(display, window, &delete_window, 1);
  return delete_window;
}

}  // namespace kinlist
