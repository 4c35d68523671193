#pragma once

#include <string_view>

namespace kinlist {

// True when `name` matches `pattern` as a whole, byte for byte: "*" stands
// for any run of bytes (also none), "?" for exactly one byte, every other
// byte for itself. Letter case counts. Takes time proportional to the
// product of the two lengths at worst, never more.
bool name_matches(std::string_view pattern, std::string_view name);

// True when `pattern` holds "*" or "?".
bool has_wildcards(std::string_view pattern);

// name_matches, except that a name beginning with "." is selected only by a
// pattern that begins with "." too, so a wildcard never reaches a hidden
// file by accident.
bool pattern_selects(std::string_view pattern, std::string_view name);

}  // namespace kinlist
