#include "pages/byte_positions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kinlist {
namespace {

std::vector<std::size_t> positions(std::string_view text, std::size_t stop_after = 1000) {
  std::vector<std::size_t> found;
  for_each_position_of<'/', '<', '"'>(text, [&](std::size_t at) {
    found.push_back(at);
    return found.size() < stop_after;
  });
  return found;
}

// The parts joined: text_of({"<", xs(14), "\""}).
std::string text_of(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string xs(std::size_t count) { return std::string(count, 'x'); }

struct PositionCase {
  const char* label;
  std::string text;
  std::vector<std::size_t> expected;
};

TEST(BytePositionsTest, FindsEveryPositionInOrder) {
  const std::vector<PositionCase> cases = {
      {"empty text", "", {}},
      {"short text, none", "abc", {}},
      {"short text, all three", "a/b<c\"", {1, 3, 5}},
      {"one whole block, none", xs(16), {}},
      {"first and last byte of a block", text_of({"<", xs(14), "\""}), {0, 15}},
      {"a block and one byte more", text_of({xs(16), "/"}), {16}},
      {"the last block overlaps: a hit in the overlap is seen once",
       text_of({xs(10), "<", xs(10)}),
       {10}},
      {"hits in every block and in the tail",
       text_of({"/", xs(15), "<", xs(15), "xx\""}),
       {0, 16, 34}},
      {"neighbours", text_of({xs(20), "<<//\"\""}), {20, 21, 22, 23, 24, 25}},
      {"other bytes are passed over, NUL and high bytes too",
       text_of({std::string_view("\0\xff\xbc\x2e", 4), std::string(14, '>'), "/"}),
       {18}},
  };
  for (const PositionCase& c : cases) EXPECT_EQ(positions(c.text), c.expected) << c.label;
}

struct HoldsCase {
  const char* label;
  std::string text;
  bool expected;
};

TEST(BytePositionsTest, HoldsAnyOf) {
  const std::vector<HoldsCase> cases = {
      {"empty text", "", false},
      {"short text without", "abc\"", false},
      {"short text with", "ab<c", true},
      {"one block without", xs(16), false},
      {"at the start of a long text", text_of({"/", xs(40)}), true},
      {"in a middle block", text_of({xs(20), "<", xs(20)}), true},
      {"the last byte, in the overlapping block", text_of({xs(40), "/"}), true},
      {"only a byte not asked for", text_of({xs(40), "\"", xs(3)}), false},
  };
  for (const HoldsCase& c : cases) {
    EXPECT_EQ((holds_any_of<'/', '<'>(c.text)), c.expected) << c.label;
  }
}

TEST(BytePositionsTest, StopsWhenTheVisitSaysSo) {
  const std::string text = text_of({"<", xs(20), "<", xs(20), "<"});
  EXPECT_EQ(positions(text, 2), (std::vector<std::size_t>{0, 21}));
  EXPECT_EQ(positions("a<b<c", 1), (std::vector<std::size_t>{1}));
}

TEST(BytePositionsTest, RunsOfAsciiAndOfPrintableAscii) {
  struct Case {
    const char* label;
    std::string text;
    std::size_t ascii;      // ascii_prefix_length
    std::size_t printable;  // printable_ascii_prefix_length
  };
  const std::vector<Case> cases = {
      {"empty text", "", 0, 0},
      {"short text, all printable", "abc ~", 5, 5},
      {"a high byte first",
       "\xC3\xA9"
       "abc",
       0, 0},
      {"a tab, ASCII but no printable", "ab\tc", 4, 2},
      {"DEL", text_of({xs(20), "\x7F", xs(3)}), 24, 20},
      {"NUL in the first block", text_of({xs(5), std::string_view("\0", 1), xs(30)}), 36, 5},
      {"a high byte in the second block", text_of({xs(16), xs(7), "\xE2\x82\xAC"}), 23, 23},
      {"a high byte in the tail after whole blocks", text_of({xs(32), "xy\xFF"}), 34, 34},
      {"a long text of printable bytes", xs(1000), 1000, 1000},
      {"a line feed last", text_of({xs(47), "\n"}), 48, 47},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii_prefix_length(c.text), c.ascii) << c.label;
    EXPECT_EQ(printable_ascii_prefix_length(c.text), c.printable) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
