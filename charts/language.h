#pragma once

#include <cstddef>

namespace kinlist {

// The languages that the charts can be written in: the columns of their
// tables of words.
enum class Language { english, dutch, french, german };
inline constexpr std::size_t language_count = 4;

}  // namespace kinlist
