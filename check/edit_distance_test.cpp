#include "check/edit_distance.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinlist {
namespace {

TEST(EditDistanceTest, UpToALimit) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  const std::vector<Case> cases = {
      {"1870_piet.htm", "1870_piet.htm", 0},
      {"1870_piet.htm", "1870_pie.htm", 1},
      {"1870_piet.htm", "1870_peit.htm", 2},
      {"1870_piet.htm", "1871_pyet.htm", 2},
      {"1870_piet.htm", "1871_pyyt.htm", 3},
      {"a", "abcdef", 3},
      {"", "ab", 2},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(edit_distance(test.a, test.b, 2), test.distance) << test.a << " " << test.b;
  }
}

}  // namespace
}  // namespace kinlist
