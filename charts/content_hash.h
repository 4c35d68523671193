#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

// The hash that the charts folder's manifest records of each file it
// wrote, so that a file changed since is recognised: XXH64 with seed 0, the
// 64-bit hash of the xxHash library, which reads 32 bytes a step and so is
// fast enough to hash every chart of a large folder at each look at it.
std::uint64_t content_hash(std::string_view bytes);

// The same hash of bytes that come in pieces, such as a file read a piece
// at a time: the pieces' content_hash() as if they were one.
class ContentHasher {
 public:
  ContentHasher();
  void add(std::string_view bytes);
  std::uint64_t value() const;

 private:
  std::uint64_t lanes_[4];
  std::uint64_t length_ = 0;
  // The bytes after the last whole stripe of 32.
  char stripe_[32] = {};
  std::size_t held_ = 0;
};

// The hash as the manifest writes it: 16 lower-case hexadecimal digits.
std::string content_hash_text(std::uint64_t hash);

}  // namespace kinlist
