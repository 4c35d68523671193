#include "window/x11/x11_icon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

#include "window/x11/x11_library.h"
#include "window/x11/x11_paint.h"

namespace kinlist {
namespace {

// The 16 colours; a digit of the image below is an index into them.
constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// '.' is transparent.
// clang-format off
constexpr std::array<const char*, icon_size> image = {
    "................................",
    "...00000000000000000000.........",
    "...0ffffffffffffffffff00........",
    "...0ffffffffffffffffff070.......",
    "...0ff4444444444444fff0770......",
    "...0ffffffffffffffffff07770.....",
    "...0f22222ffffffffffff077770....",
    "...0f2222288ffffffffff0000000...",
    "...0f22222f8ffffffffffffffff0...",
    "...0fffffff8fcccccffffffffff0...",
    "...0fffffff88ccccc88ffffffff0...",
    "...0fffffff8fcccccf8ffffffff0...",
    "...0f22222f8fffffff8ffffffff0...",
    "...0f2222288fffffff8ffffffff0...",
    "...0f22222fffffffff8ffffffff0...",
    "...0fffffffffffffff8f99999ff0...",
    "...0fffffffffffffff8899999ff0...",
    "...0fffffffffffffff8f99999ff0...",
    "...0f22222fffffffff8ffffffff0...",
    "...0f2222288fffffff8ffffffff0...",
    "...0f22222f8fffffff8ffffffff0...",
    "...0fffffff8fcccccf8ffffffff0...",
    "...0fffffff88ccccc88ffffffff0...",
    "...0fffffff8fcccccffffffffff0...",
    "...0f22222f8ffffffffffffffff0...",
    "...0f2222288ffffffffffffffff0...",
    "...0f22222ffffffffffffffffff0...",
    "...0ffffffffffffffffffffffff0...",
    "...0ffffffffffffffffffffffff0...",
    "...0ffffffffffffffffffffffff0...",
    "...00000000000000000000000000...",
    "................................",
};
// clang-format on

int colour_index(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::array<std::uint32_t, icon_size * icon_size> icon_argb() {
  std::array<std::uint32_t, icon_size * icon_size> pixels{};
  for (int y = 0; y < icon_size; ++y) {
    for (int x = 0; x < icon_size; ++x) {
      const int index = colour_index(image[static_cast<std::size_t>(y)][x]);
      if (index >= 0) {
        pixels[static_cast<std::size_t>(y) * std::size_t{icon_size} + static_cast<std::size_t>(x)] =
            0xff000000u | palette[static_cast<std::size_t>(index)];
      }
    }
  }
  return pixels;
}

void make_icon_hints(Display* display, Window window, XWMHints& hints) {
  const int screen = DefaultScreen(display);
  const Pixmap picture = x11().XCreatePixmap(display, window, icon_size, icon_size,
                                             static_cast<unsigned>(DefaultDepth(display, screen)));
  const Pixmap mask = x11().XCreatePixmap(display, window, icon_size, icon_size, 1);
  GC picture_gc = x11().XCreateGC(display, picture, 0, nullptr);
  GC mask_gc = x11().XCreateGC(display, mask, 0, nullptr);

  std::array<unsigned long, 16> pixels{};
  for (std::size_t i = 0; i < palette.size(); ++i) pixels[i] = rgb_pixel(display, palette[i]);

  x11().XSetForeground(display, mask_gc, 0);
  x11().XFillRectangle(display, mask, mask_gc, 0, 0, icon_size, icon_size);
  x11().XSetForeground(display, picture_gc, pixels[15]);
  x11().XFillRectangle(display, picture, picture_gc, 0, 0, icon_size, icon_size);
  x11().XSetForeground(display, mask_gc, 1);
  for (int y = 0; y < icon_size; ++y) {
    for (int x = 0; x < icon_size; ++x) {
      const int index = colour_index(image[static_cast<std::size_t>(y)][x]);
      if (index < 0) continue;
      x11().XSetForeground(display, picture_gc, pixels[static_cast<std::size_t>(index)]);
      x11().XDrawPoint(display, picture, picture_gc, x, y);
      x11().XDrawPoint(display, mask, mask_gc, x, y);
    }
  }
  x11().XFreeGC(display, picture_gc);
  x11().XFreeGC(display, mask_gc);

  hints.flags |= IconPixmapHint | IconMaskHint;
  hints.icon_pixmap = picture;
  hints.icon_mask = mask;

  // _NET_WM_ICON: width, height, then the pixels; a property of format 32
  // is passed as an array of long, whatever the size of long.
  const auto argb = icon_argb();
  std::vector<long> property = {icon_size, icon_size};
  for (const std::uint32_t pixel : argb) property.push_back(static_cast<long>(pixel));
  x11().XChangeProperty(display, window, x11().XInternAtom(display, "_NET_WM_ICON", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(property.data()),
                        static_cast<int>(property.size()));
}

}  // namespace kinlist
