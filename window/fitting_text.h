#pragma once

#include <cstddef>
#include <string_view>

namespace kinlist {

// The length of the longest beginning of `text` that is no wider than
// `room`, measured by `width` (string_view to int); 0 when not even the
// first byte fits. A line that is too wide is cut there.
template <typename Width>
std::size_t longest_fitting_beginning(std::string_view text, int room, Width&& width) {
  std::size_t fits = 0;
  while (fits < text.size() && width(text.substr(0, fits + 1)) <= room) ++fits;
  return fits;
}

}  // namespace kinlist
