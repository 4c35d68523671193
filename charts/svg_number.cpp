#include "charts/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kinlist {
namespace {

char* write_whole(char* at, std::uint64_t value) {
  return std::to_chars(at, at + svg_number_room, value).ptr;
}

}  // namespace

char* write_svg_number(char* at, double value) {
  // The places of the wall's layout are whole numbers or halves, which are
  // written here without the general search for the shortest form that
  // std::to_chars makes, and that took a third of the wall's time. Below
  // 2^51 every half is a double, and no shorter decimal means the same one.
  const double twice = value * 2;
  if (twice >= 0 && twice < 0x1p52 && twice == std::floor(twice) && !std::signbit(value)) {
    const auto halves = static_cast<std::uint64_t>(twice);
    const std::uint64_t whole = halves / 2;
    if (halves % 2 == 1) {
      // The fixed form is the shorter: the scientific one has the same
      // digits, and its exponent besides.
      at = write_whole(at, whole);
      *at++ = '.';
      *at++ = '5';
      return at;
    }
    // The scientific form: the digits without their trailing zeros, a point
    // after the first where more follow, and "e+NN"; the fixed one where it
    // is no longer, as it always is with fewer than five trailing zeros.
    if (whole % 100000 != 0 || whole == 0) return write_whole(at, whole);
    int digits = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10) ++digits;
    int zeros = 0;
    for (std::uint64_t rest = whole; rest != 0 && rest % 10 == 0; rest /= 10) ++zeros;
    const int significant = digits - zeros;
    if (digits <= significant + (significant > 1 ? 1 : 0) + 4) return write_whole(at, whole);
  }
  return std::to_chars(at, at + svg_number_room, value).ptr;
}

void append_svg_number(std::string& out, double value) {
  char text[svg_number_room];
  out.append(text, write_svg_number(text, value));
}

}  // namespace kinlist
