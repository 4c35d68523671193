#include "charts/svg_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kinlist {
namespace {

std::string to_chars_text(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string svg_number(double value) {
  std::string out = "M";
  append_svg_number(out, value);
  return out.substr(1);
}

TEST(SvgNumberTest, WritesWhatToCharsWrites) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {0.5, "0.5"},
      {12.5, "12.5"},
      {10000, "10000"},
      {100000, "1e+05"},
      {120000, "120000"},
      {1200000, "1200000"},
      {12000000, "1.2e+07"},
      {100000.5, "100000.5"},
      {0.3, "0.3"},
      {0.65, "0.65"},
      {-3, "-3"},
      {-0.0, "-0"},
      {1e20, "1e+20"},
      {0x1p52, "4503599627370496"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(svg_number(c.value), c.text) << c.value;
    EXPECT_EQ(svg_number(c.value), to_chars_text(c.value)) << c.value;
  }
  // Every half to 300,000, the places of a wall of tens of thousands of
  // people, and whole numbers of every size with trailing zeros.
  for (std::uint64_t halves = 0; halves <= 600000; ++halves) {
    const double value = static_cast<double>(halves) / 2;
    ASSERT_EQ(svg_number(value), to_chars_text(value)) << value;
  }
  for (std::uint64_t digits = 1; digits < 1000000000000000; digits *= 10) {
    for (const std::uint64_t lead : {1u, 2u, 7u, 12u, 35u, 1001u}) {
      const double value = static_cast<double>(lead * digits);
      ASSERT_EQ(svg_number(value), to_chars_text(value)) << value;
    }
  }
}

}  // namespace
}  // namespace kinlist
