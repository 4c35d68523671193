#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdint>

namespace kinlist {

// The program's icon: 32 × 32 pixels, a sheet of paper with a small
// pedigree chart on it, in the 16 colours of the standard 4-bit palette
// (black, white, two greys, six colours at full and at half strength): few
// enough that any colour map has room for them.
inline constexpr int icon_size = 32;

// The icon as 0xAARRGGBB values, row by row; transparent pixels are 0. The
// icon files of the desktop entry are made from it.
std::array<std::uint32_t, icon_size * icon_size> icon_argb();

// Gives the window its icon through the window manager hints (an icon
// pixmap with its mask) and through _NET_WM_ICON. `hints` is filled in and
// stays the caller's to pass to XSetWMProperties; the pixmaps live as long
// as the connection.
void make_icon_hints(Display* display, Window window, XWMHints& hints);

}  // namespace kinlist
