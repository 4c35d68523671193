#include "charts/nearest_whole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kinlist {
namespace {

TEST(NearestWholeTest, RoundsAsTheMathsLibraryDoes) {
  const double almost_half = std::nextafter(0.5, 0.0);
  const double values[] = {0.0,
                           -0.0,
                           0.25,
                           -0.25,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           almost_half,
                           -almost_half,
                           1 + almost_half,
                           123456.5,
                           -98765.4999,
                           4503599627370495.5,
                           -4503599627370495.5,
                           4503599627370496.0,
                           9007199254740993.0,
                           1e300,
                           -1e300,
                           std::numeric_limits<double>::infinity()};
  for (const double x : values) {
    SCOPED_TRACE(x);
    const double nearest = nearest_whole(x);
    EXPECT_EQ(nearest, std::round(x));
    EXPECT_EQ(std::signbit(nearest), std::signbit(std::round(x))) << "the sign of a zero";
    if (std::fabs(x) < 1e18) {
      EXPECT_EQ(nearest_long(x), std::lround(x));
    }
  }
  EXPECT_TRUE(std::isnan(nearest_whole(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace kinlist
