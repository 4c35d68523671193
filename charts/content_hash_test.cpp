#include "charts/content_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace kinlist {
namespace {

std::string bytes_0_to(int last) {
  std::string bytes;
  for (int byte = 0; byte <= last; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// The values the xxHash library's XXH64 gives: every path of the hash, from no stripe
// of 32 bytes at all to several, with the tails of 8, 4 and single bytes.
TEST(ContentHashTest, IsXxh64) {
  const struct {
    const char* label;
    std::string bytes;
    const char* hash;
  } cases[] = {
      {"nothing", "", "ef46db3751d8e999"},
      {"one byte", "a", "d24ec4f1a98c6e5b"},
      {"three bytes", "abc", "44bc2cf5ad770999"},
      {"one stripe and a tail of 3", "0123456789abcdef0123456789abcdefXYZ", "654f6a2b39e4d8c1"},
      {"three stripes and a tail of 4", bytes_0_to(99), "6ac1e58032166597"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(content_hash_text(content_hash(c.bytes)), c.hash) << c.label;
    // The same bytes in pieces, which part the stripes of 32 bytes anywhere.
    for (const std::size_t piece : {1u, 5u, 31u, 32u, 33u, 64u}) {
      ContentHasher hasher;
      for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
        hasher.add(std::string_view(c.bytes).substr(at, piece));
      }
      EXPECT_EQ(content_hash_text(hasher.value()), c.hash) << c.label << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace kinlist
