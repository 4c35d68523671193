#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace kinlist {

// The server's pixel for a 0xRRGGBB colour, or black or white, whichever
// is nearer, when the colour map has no room.
unsigned long rgb_pixel(Display* display, std::uint32_t rgb);

// The few colours of the window's and the message box's own parts.
struct ControlColours {
  unsigned long black, white, face, shadow, trough;

  static ControlColours allocate(Display* display);
};

// A raised button face: `face`, lit at the top and left, shadowed at the
// bottom and right, with a black outline.
void draw_raised_box(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                     int x, int y, int width, int height);

// A sunken button face, as while a button is held down.
void draw_sunken_box(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                     int x, int y, int width, int height);

// The scroll bars along the right and bottom edges of a window of the given
// size, `size` pixels thick: arrow buttons at both ends, the thumb at the
// start of its range, and the square where the two meet.
void draw_scroll_bars(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                      int window_width, int window_height, int size);

}  // namespace kinlist
