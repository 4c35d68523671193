/*
 * Runs the matcher over tables of pattern and name pairs, first through name_matches alone and
 * then through pattern_selects, which adds the rule for hidden names. A separate test puts a time
 * limit on a pattern with many stars. The table loops use EXPECT, so one failing row does not hide
 * the rows after it.
 */
#include "cmd/name_pattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kinlist {
namespace {

// One table row: matches is the result expected of the function under test, and label tells which
// row failed.
struct MatchCase {
  const char* label;
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(NamePatternTest, MatchesStarAndQuestionMark) {
  // In the retry row, "*a.htm" first matches the opening "a.htm" with bytes left over, so the star
  // has to grow until it covers "a.htm." and the rest fits the end.
  const MatchCase cases[] = {
      {"literal", "temp598", "temp598", true},
      {"literal, other name", "temp598", "temp59", false},
      {"literal is not a prefix", "temp", "temp598", false},
      {"star alone", "*", "anything at all", true},
      {"star matches nothing", "temp*", "temp", true},
      {"star suffix", "*.htm", "1901 Jan.htm", true},
      {"star suffix needs the whole end", "*.htm", "1901 Jan.html", false},
      {"star suffix, only the ending", "*.htm", ".htm", true},
      {"case counts", "*.htm", "PAGE.HTM", false},
      {"star in the middle", "dir*.bat", "dir2.bat", true},
      {"star in the middle, no match", "dir*.bat", "dir2.bak", false},
      {"star must retry later", "*a.htm", "a.htm.a.htm", true},
      {"several stars", "*a*b*c", "xxaxxbxxc", true},
      {"several stars, order counts", "*a*b*c", "xxcxxbxxa", false},
      {"question mark is one byte", "temp?", "temp5", true},
      {"question mark needs a byte", "temp?", "temp", false},
      {"question mark is exactly one", "temp?", "temp59", false},
      {"question mark and star", "?*.htm", "a.htm", true},
      {"question mark and star, too short", "?*.htm", ".htm", false},
      {"question mark takes a high byte", "caf?.htm", "caf\xe9.htm", true},
      {"star in the name is a plain byte", "a", "*", false},
      {"star in the name against a star", "*", "*", true},
      {"empty pattern, empty name", "", "", true},
      {"empty pattern", "", "a", false},
      {"stars only, empty name", "**", "", true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(name_matches(c.pattern, c.name), c.matches) << c.label;
  }
}

TEST(NamePatternTest, HiddenNamesNeedADotInThePattern) {
  // "*" and "?profile" would both match ".profile" in name_matches; the check of the leading dot
  // rejects them first. The last row passes that check and fails on "." against "p".
  const MatchCase cases[] = {
      {"star skips a hidden name", "*", ".profile", false},
      {"question mark skips a hidden name", "?profile", ".profile", false},
      {"pattern with a dot reaches it", ".*", ".profile", true},
      {"plain hidden name", ".profile", ".profile", true},
      {"ordinary names as before", "*", "profile", true},
      {"and still must match", ".*", "profile", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(pattern_selects(c.pattern, c.name), c.matches) << c.label;
  }
}

TEST(NamePatternTest, NoExponentialBacktracking) {
  // A naive recursive matcher takes ages over this pair.
  const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
  // Each "*a" matches at once with an empty star, then the last star moves byte by byte through
  // the remaining a's without finding a b.
  const std::string name(5000, 'a');
  // A steady clock keeps changes of the system time out of the measurement.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(name_matches(pattern, name));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(NamePatternTest, TellsWildcards) {
  EXPECT_TRUE(has_wildcards("temp*"));
  EXPECT_TRUE(has_wildcards("temp?"));
  EXPECT_FALSE(has_wildcards("temp598"));
}

}  // namespace
}  // namespace kinlist
