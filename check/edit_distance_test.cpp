#include "check/edit_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// The whole table of distances, without a limit.
std::size_t full_distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) table[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) table[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = std::min({table[i - 1][j] + 1, table[i][j - 1] + 1,
                              table[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
  }
  return table[a.size()][b.size()];
}

// Only the cells near the diagonal are filled; every pair of texts of up
// to five bytes of two letters, and long names alike up to their ends,
// must still give what the whole table gives, for each limit.
TEST(EditDistanceTest, TheBandGivesWhatTheWholeTableGives) {
  std::vector<std::string> texts = {""};
  for (std::size_t at = 0; at < texts.size() && texts[at].size() < 5; ++at) {
    texts.push_back(texts[at] + "a");
    texts.push_back(texts[at] + "b");
  }
  const std::string stem = "1850_" + std::string(190, 'j') + "_";
  for (const char* end : {"piet.htm", "pyet.htm", "piet.html", "pi.htm", "teip.htm"}) {
    texts.push_back(stem + end);
  }
  for (std::size_t limit = 0; limit <= 3; ++limit) {
    for (const std::string& a : texts) {
      for (const std::string& b : texts) {
        ASSERT_EQ(edit_distance(a, b, limit), std::min(full_distance(a, b), limit + 1))
            << "\"" << a << "\" \"" << b << "\" limit " << limit;
      }
    }
  }
}

}  // namespace
}  // namespace kinlist
