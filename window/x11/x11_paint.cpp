#include "window/x11/x11_paint.h"

#include <algorithm>

#include "window/x11/x11_library.h"

namespace kinlist {
namespace {

enum class Direction { up, down, left, right };

void draw_arrow(Display* display, Drawable drawable, GC gc, const ControlColours& colours, int x,
                int y, int size, Direction direction) {
  // A filled triangle in the middle of the button, its point `reach` away
  // from the centre.
  const int cx = x + size / 2;
  const int cy = y + size / 2;
  const int reach = std::max(2, size / 6);
  XPoint points[3];
  switch (direction) {
    case Direction::up:
      points[0] = {static_cast<short>(cx), static_cast<short>(cy - reach)};
      points[1] = {static_cast<short>(cx - 2 * reach), static_cast<short>(cy + reach)};
      points[2] = {static_cast<short>(cx + 2 * reach), static_cast<short>(cy + reach)};
      break;
    case Direction::down:
      points[0] = {static_cast<short>(cx), static_cast<short>(cy + reach)};
      points[1] = {static_cast<short>(cx - 2 * reach), static_cast<short>(cy - reach)};
      points[2] = {static_cast<short>(cx + 2 * reach), static_cast<short>(cy - reach)};
      break;
    case Direction::left:
      points[0] = {static_cast<short>(cx - reach), static_cast<short>(cy)};
      points[1] = {static_cast<short>(cx + reach), static_cast<short>(cy - 2 * reach)};
      points[2] = {static_cast<short>(cx + reach), static_cast<short>(cy + 2 * reach)};
      break;
    case Direction::right:
      points[0] = {static_cast<short>(cx + reach), static_cast<short>(cy)};
      points[1] = {static_cast<short>(cx - reach), static_cast<short>(cy - 2 * reach)};
      points[2] = {static_cast<short>(cx - reach), static_cast<short>(cy + 2 * reach)};
      break;
  }
  x11().XSetForeground(display, gc, colours.black);
  x11().XFillPolygon(display, drawable, gc, points, 3, Convex, CoordModeOrigin);
}

void draw_box(Display* display, Drawable drawable, GC gc, const ControlColours& colours, int x,
              int y, int width, int height, bool raised) {
  if (width < 3 || height < 3) return;
  const auto w = static_cast<unsigned>(width);
  const auto h = static_cast<unsigned>(height);
  x11().XSetForeground(display, gc, colours.face);
  x11().XFillRectangle(display, drawable, gc, x, y, w, h);
  const int right = x + width - 2;
  const int bottom = y + height - 2;
  x11().XSetForeground(display, gc, raised ? colours.white : colours.shadow);
  x11().XDrawLine(display, drawable, gc, x + 1, y + 1, right - 1, y + 1);
  x11().XDrawLine(display, drawable, gc, x + 1, y + 1, x + 1, bottom - 1);
  x11().XSetForeground(display, gc, raised ? colours.shadow : colours.face);
  x11().XDrawLine(display, drawable, gc, x + 1, bottom, right, bottom);
  x11().XDrawLine(display, drawable, gc, right, y + 1, right, bottom);
  x11().XSetForeground(display, gc, colours.black);
  x11().XDrawRectangle(display, drawable, gc, x, y, w - 1, h - 1);
}

}  // namespace

unsigned long rgb_pixel(Display* display, std::uint32_t rgb) {
  XColor colour{};
  colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xff) * 0x101);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xff) * 0x101);
  colour.blue = static_cast<unsigned short>((rgb & 0xff) * 0x101);
  const int screen = DefaultScreen(display);
  if (!x11().XAllocColor(display, DefaultColormap(display, screen), &colour)) {
    const unsigned brightness = ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
    return brightness >= 3 * 128 ? WhitePixel(display, screen) : BlackPixel(display, screen);
  }
  return colour.pixel;
}

ControlColours ControlColours::allocate(Display* display) {
  const int screen = DefaultScreen(display);
  return {BlackPixel(display, screen), WhitePixel(display, screen), rgb_pixel(display, 0xc0c0c0),
          rgb_pixel(display, 0x808080), rgb_pixel(display, 0xe0e0e0)};
}

void draw_raised_box(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                     int x, int y, int width, int height) {
  draw_box(display, drawable, gc, colours, x, y, width, height, true);
}

void draw_sunken_box(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                     int x, int y, int width, int height) {
  draw_box(display, drawable, gc, colours, x, y, width, height, false);
}

void draw_scroll_bars(Display* display, Drawable drawable, GC gc, const ControlColours& colours,
                      int window_width, int window_height, int size) {
  const int left = std::max(0, window_width - size);
  const int top = std::max(0, window_height - size);
  const int vertical_length = top;
  const int horizontal_length = left;
  const auto thickness = static_cast<unsigned>(size);

  x11().XSetForeground(display, gc, colours.trough);
  if (vertical_length > 0) {
    x11().XFillRectangle(display, drawable, gc, left, 0, thickness,
                         static_cast<unsigned>(vertical_length));
  }
  if (horizontal_length > 0) {
    x11().XFillRectangle(display, drawable, gc, 0, top, static_cast<unsigned>(horizontal_length),
                         thickness);
  }
  x11().XSetForeground(display, gc, colours.face);
  x11().XFillRectangle(display, drawable, gc, left, top, thickness, thickness);

  // Arrows at both ends when there is room for them, the thumb next to the
  // first arrow when there is room for it as well.
  if (vertical_length >= 2 * size) {
    draw_raised_box(display, drawable, gc, colours, left, 0, size, size);
    draw_arrow(display, drawable, gc, colours, left, 0, size, Direction::up);
    draw_raised_box(display, drawable, gc, colours, left, vertical_length - size, size, size);
    draw_arrow(display, drawable, gc, colours, left, vertical_length - size, size, Direction::down);
    if (vertical_length >= 3 * size) {
      draw_raised_box(display, drawable, gc, colours, left, size, size, size);
    }
  }
  if (horizontal_length >= 2 * size) {
    draw_raised_box(display, drawable, gc, colours, 0, top, size, size);
    draw_arrow(display, drawable, gc, colours, 0, top, size, Direction::left);
    draw_raised_box(display, drawable, gc, colours, horizontal_length - size, top, size, size);
    draw_arrow(display, drawable, gc, colours, horizontal_length - size, top, size,
               Direction::right);
    if (horizontal_length >= 3 * size) {
      draw_raised_box(display, drawable, gc, colours, size, top, size, size);
    }
  }
}

}  // namespace kinlist
