#include "window/fitting_text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kinlist {
namespace {

// One unit a byte, but three for a "W".
int width_of(std::string_view text) {
  int width = 0;
  for (const char byte : text) width += byte == 'W' ? 3 : 1;
  return width;
}

struct FitCase {
  const char* label;
  std::string_view text;
  int room;
  std::size_t fits;
};

TEST(FittingTextTest, LongestBeginningThatFits) {
  const std::vector<FitCase> cases = {
      {"all of it", "abc", 3, 3},
      {"more room than needed", "abc", 10, 3},
      {"a part", "abcdef", 4, 4},
      {"not even the first byte", "Wab", 2, 0},
      {"a wide byte ends the part", "abWcd", 4, 2},
      {"no room", "abc", 0, 0},
      {"an empty text", "", 5, 0},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(longest_fitting_beginning(c.text, c.room, width_of), c.fits) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
