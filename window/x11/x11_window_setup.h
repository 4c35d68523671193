#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>

namespace kinlist {

// What the output window and the message box set up alike.

// A length as Xlib takes it, an int: at most INT_MAX.
int x11_length(std::size_t size);

// The server's default font, the one a new GC has; where that cannot be
// queried, "fixed", which is then set into `gc`. Null when neither is
// there. Freed with XFreeFontInfo(nullptr, font, 1).
XFontStruct* query_default_font(Display* display, GC gc);

// Gives a top-level window of ours its window manager properties: the size
// hints, input and the normal state (and the program's icon, if
// `with_icon`), the class "kinlist" of "Kinlist", _NET_WM_PID, and
// WM_DELETE_WINDOW among its protocols, so that its close box sends a
// message instead of breaking the connection. Returns that atom.
Atom set_top_level_properties(Display* display, Window window, const XSizeHints& size,
                              bool with_icon);

}  // namespace kinlist
