#pragma once

#include <cstddef>
#include <string_view>

namespace kinlist {

// The number of single-byte edits (insertions, deletions, replacements)
// that make `a` into `b`, when it is at most `limit`; else `limit` + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace kinlist
