#pragma once

#include <string>

namespace kinlist {

// A place of the family wall as a number of SVG, as short as it can be
// written ("12.5"): as std::to_chars writes a double, the shorter of the
// fixed and the scientific form ("1e+05"), the same bytes.
void append_svg_number(std::string& out, double value);

}  // namespace kinlist
