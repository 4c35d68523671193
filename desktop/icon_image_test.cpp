#include "desktop/icon_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "window/x11/x11_icon.h"

namespace kinlist {
namespace {

TEST(IconImageTest, EachPixelOfTheWindowsIconBecomesASquare) {
  const auto icon = icon_argb();
  for (const int scale : {1, 2, 4}) {
    const ArgbImage image = icon_image(scale);
    ASSERT_EQ(image.width, 32 * scale);
    ASSERT_EQ(image.height, 32 * scale);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(32 * scale * 32 * scale));
    int differing = 0;
    std::size_t next = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto row = static_cast<std::size_t>(y / scale);
        const auto column = static_cast<std::size_t>(x / scale);
        if (image.pixels[next++] != icon[row * 32 + column]) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "scale " << scale;
    EXPECT_EQ(image.pixels.front(), 0u) << "the corners stay transparent";
  }
  EXPECT_THROW(icon_image(0), std::invalid_argument);
}

}  // namespace
}  // namespace kinlist
