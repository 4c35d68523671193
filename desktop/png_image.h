#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kinlist {

// An image as 0xAARRGGBB values, row by row from the top; alpha 0 is
// transparent.
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The bytes of a PNG file of the image: 8-bit RGBA, not interlaced, its
// pixels in stored (uncompressed) deflate blocks, so that no compression
// library is needed. Throws std::invalid_argument when the pixel count does
// not match the size or the size is not positive.
std::string png_image(const ArgbImage& image);

}  // namespace kinlist
