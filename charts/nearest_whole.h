#pragma once

#include <cmath>
#include <cstdint>

namespace kinlist {

// The whole number nearest to `x`, halves away from zero, and its sign kept
// (-0.0 for -0.25): what std::round gives, here without a call into the
// C library's maths library, which a run would otherwise map and set up at
// every start for these few roundings of the wall's layout alone. A
// number of 2^52 or more is whole already; below it the cast to an integer
// drops the fraction exactly, and the fraction itself is exact.
inline double nearest_whole(double x) {
  constexpr double whole_from = 4503599627370496.0;  // 2^52
  if (!(std::fabs(x) < whole_from)) return x;
  const double whole = static_cast<double>(static_cast<std::int64_t>(x));
  const double fraction = x - whole;
  double nearest = whole;
  if (fraction >= 0.5) {
    nearest += 1;
  } else if (fraction <= -0.5) {
    nearest -= 1;
  }
  return std::copysign(nearest, x);
}

// The same as a long, as std::lround gives it.
inline long nearest_long(double x) { return static_cast<long>(nearest_whole(x)); }

}  // namespace kinlist
