#include "people/marriage_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

struct Case {
  std::string line;
  std::size_t marriage;
};

// A line that introduces the children of a marriage ends with a colon and
// holds an ordinal right before the word for a marriage; any other line
// introduces none.
TEST(MarriageLinesTest, ALineIntroducesTheChildrenOfTheMarriageItNumbers) {
  const std::vector<Case> cases = {
      {"aus der 1. Ehe:", 1},
      {"Aus zweiter Ehe:", 2},
      {"from the first marriage:", 1},
      {"Children of the 2nd marriage:", 2},
      {"du premier lit :", 1},
      {"Du SECOND lit :", 2},
      {"uit het derde huwelijk:", 3},
      {"from the first marriage", 0},
      {"Anna Bos, from the first marriage", 0},
      {"the first child of the marriage:", 0},
      {"aus der Ehe:", 0},
      {"first:", 0},
      {"married first:", 0},
  };
  for (const Case& test : cases)
    EXPECT_EQ(marriage_introduced_by(test.line), test.marriage) << test.line;
}

}  // namespace
}  // namespace kinlist
