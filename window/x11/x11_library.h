#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

namespace kinlist {

// The Xlib functions that the window uses.
#define KINLIST_X11_FUNCTIONS(F) \
  F(XAllocClassHint)             \
  F(XAllocColor)                 \
  F(XAllocSizeHints)             \
  F(XAllocWMHints)               \
  F(XChangeProperty)             \
  F(XCloseDisplay)               \
  F(XCopyArea)                   \
  F(XCreateGC)                   \
  F(XCreatePixmap)               \
  F(XCreateWindow)               \
  F(XDestroyWindow)              \
  F(XDrawLine)                   \
  F(XDrawPoint)                  \
  F(XDrawRectangle)              \
  F(XDrawString)                 \
  F(XFillArc)                    \
  F(XFillPolygon)                \
  F(XFillRectangle)              \
  F(XFlush)                      \
  F(XFree)                       \
  F(XFreeFontInfo)               \
  F(XFreeGC)                     \
  F(XFreePixmap)                 \
  F(XGContextFromGC)             \
  F(XGetWindowAttributes)        \
  F(XInternAtom)                 \
  F(XLoadQueryFont)              \
  F(XLookupKeysym)               \
  F(XLookupString)               \
  F(XMapRaised)                  \
  F(XMapSubwindows)              \
  F(XMapWindow)                  \
  F(XNextEvent)                  \
  F(XOpenDisplay)                \
  F(XPending)                    \
  F(XQueryFont)                  \
  F(XRefreshKeyboardMapping)     \
  F(XSetErrorHandler)            \
  F(XSetFont)                    \
  F(XSetForeground)              \
  F(XSetIOErrorExitHandler)      \
  F(XSetIOErrorHandler)          \
  F(XSetTransientForHint)        \
  F(XSetWMProperties)            \
  F(XSetWMProtocols)             \
  F(XTextWidth)                  \
  F(XTranslateCoordinates)

// Xlib, loaded only when a window is to be opened: a run on a terminal, or
// one with no display to go to, never maps it. The members have the names
// and types of the functions they stand for (x11().XFlush(display)).
struct X11Library {
// The member's name cannot stand in parentheses.
#define KINLIST_X11_MEMBER(name) \
  decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  KINLIST_X11_FUNCTIONS(KINLIST_X11_MEMBER)
#undef KINLIST_X11_MEMBER
};

// Loads the shared library `file` and looks up every function; nothing
// when it cannot be loaded or lacks one of them.
std::optional<X11Library> load_x11_library_from(const char* file);

// libX11.so.6, the library every Xlib program links, loaded on the first
// call only. Null when it cannot be loaded: the program then has no
// window, as when no display can be opened.
const X11Library* load_x11_library();

// The library that load_x11_library() has loaded; only to be called after
// it returned it.
const X11Library& x11();

}  // namespace kinlist
