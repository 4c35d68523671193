#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

// The hash that the charts folder's manifest records of each file it
// wrote, so that a file changed since is recognised: XXH64 with seed 0, the
// 64-bit hash of the xxHash library, which reads 32 bytes a step and so is
// fast enough to hash every chart of a large folder at each look at it.
std::uint64_t content_hash(std::string_view bytes);

// The hash as the manifest writes it: 16 lower-case hexadecimal digits.
std::string content_hash_text(std::uint64_t hash);

}  // namespace kinlist
