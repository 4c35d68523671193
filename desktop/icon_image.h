#pragma once

#include "desktop/png_image.h"

namespace kinlist {

// The icon that the window shows, as an image `scale` times as wide and as
// high: each of its pixels becomes a square of scale × scale, so that the
// larger icons keep its sharp edges. Throws std::invalid_argument for a
// scale below 1.
ArgbImage icon_image(int scale);

}  // namespace kinlist
