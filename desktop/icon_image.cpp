#include "desktop/icon_image.h"

#include <stdexcept>

#include "window/x11/x11_icon.h"

namespace kinlist {

ArgbImage icon_image(int scale) {
  if (scale < 1) throw std::invalid_argument("icon_image: the scale must be 1 or more");
  const auto icon = icon_argb();
  ArgbImage image;
  image.width = icon_size * scale;
  image.height = icon_size * scale;
  image.pixels.reserve(static_cast<std::size_t>(image.width) *
                       static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto row = static_cast<std::size_t>(y / scale);
      const auto column = static_cast<std::size_t>(x / scale);
      image.pixels.push_back(icon[row * icon_size + column]);
    }
  }
  return image;
}

}  // namespace kinlist
