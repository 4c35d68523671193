#include "charts/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kinlist {
namespace {

void append_whole(std::string& out, std::uint64_t value) {
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

}  // namespace

void append_svg_number(std::string& out, double value) {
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
      append_whole(out, whole);
      out += ".5";
      return;
    }
    // The scientific form: the digits without their trailing zeros, a point
    // after the first where more follow, and "e+NN"; the fixed one where it
    // is no longer.
    int digits = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10) ++digits;
    int zeros = 0;
    for (std::uint64_t rest = whole; rest != 0 && rest % 10 == 0; rest /= 10) ++zeros;
    const int significant = digits - zeros;
    if (digits <= significant + (significant > 1 ? 1 : 0) + 4) {
      append_whole(out, whole);
      return;
    }
  }
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

}  // namespace kinlist
