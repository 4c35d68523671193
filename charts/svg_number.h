#pragma once

#include <cstddef>
#include <string>

namespace kinlist {

// The most bytes that write_svg_number() writes.
inline constexpr std::size_t svg_number_room = 32;

// A place of the family wall as a number of SVG, as short as it can be
// written ("12.5"): as std::to_chars writes a double, the shorter of the
// fixed and the scientific form ("1e+05"), the same bytes. Writes at `at`,
// which has svg_number_room bytes, and gives where it ended.
char* write_svg_number(char* at, double value);
// The same appended to `out`.
void append_svg_number(std::string& out, double value);

}  // namespace kinlist
