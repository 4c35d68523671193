#include "charts/content_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kinlist {
namespace {

constexpr std::uint64_t prime_1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t prime_2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t prime_3 = 0x165667B19E3779F9u;
constexpr std::uint64_t prime_4 = 0x85EBCA77C2B2AE63u;
constexpr std::uint64_t prime_5 = 0x27D4EB2F165667C5u;

// The bytes at `at` as a little-endian number, whatever the machine's order.
template <typename Number>
Number read_little_endian(const char* at) {
  if constexpr (std::endian::native == std::endian::little) {
    // One load, which the loop below becomes only where the compiler
    // optimises hard.
    Number value;
    std::memcpy(&value, at, sizeof(Number));
    return value;
  }
  unsigned char bytes[sizeof(Number)];
  std::memcpy(bytes, at, sizeof(Number));
  Number value = 0;
  for (std::size_t i = sizeof(Number); i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

std::uint64_t round(std::uint64_t accumulator, std::uint64_t input) {
  accumulator += input * prime_2;
  return std::rotl(accumulator, 31) * prime_1;
}

std::uint64_t merge_round(std::uint64_t hash, std::uint64_t accumulator) {
  hash ^= round(0, accumulator);
  return hash * prime_1 + prime_4;
}

// Runs the four lanes over each stripe of 32 bytes from `at`, as far as
// whole stripes go; gives where they end. The lanes are independent of each
// other, so that the processor works on all four at once.
const char* add_stripes(std::uint64_t* lanes, const char* at, const char* end) {
  std::uint64_t first = lanes[0], second = lanes[1], third = lanes[2], fourth = lanes[3];
  for (; end - at >= 32; at += 32) {
    first = round(first, read_little_endian<std::uint64_t>(at));
    second = round(second, read_little_endian<std::uint64_t>(at + 8));
    third = round(third, read_little_endian<std::uint64_t>(at + 16));
    fourth = round(fourth, read_little_endian<std::uint64_t>(at + 24));
  }
  lanes[0] = first;
  lanes[1] = second;
  lanes[2] = third;
  lanes[3] = fourth;
  return at;
}

}  // namespace

ContentHasher::ContentHasher() : lanes_{prime_1 + prime_2, prime_2, 0, 0 - prime_1} {}

void ContentHasher::add(std::string_view bytes) {
  length_ += bytes.size();
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  if (held_ > 0) {
    const std::size_t taken = std::min(sizeof stripe_ - held_, bytes.size());
    std::memcpy(stripe_ + held_, at, taken);
    held_ += taken;
    at += taken;
    if (held_ < sizeof stripe_) return;
    add_stripes(lanes_, stripe_, stripe_ + sizeof stripe_);
    held_ = 0;
  }
  at = add_stripes(lanes_, at, end);
  held_ = static_cast<std::size_t>(end - at);
  std::memcpy(stripe_, at, held_);
}

std::uint64_t ContentHasher::value() const {
  std::uint64_t hash;
  if (length_ >= 32) {
    hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
           std::rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) hash = merge_round(hash, lane);
  } else {
    hash = prime_5;
  }
  hash += length_;
  const char* at = stripe_;
  const char* const end = stripe_ + held_;
  for (; end - at >= 8; at += 8) {
    hash ^= round(0, read_little_endian<std::uint64_t>(at));
    hash = std::rotl(hash, 27) * prime_1 + prime_4;
  }
  if (end - at >= 4) {
    hash ^= read_little_endian<std::uint32_t>(at) * prime_1;
    hash = std::rotl(hash, 23) * prime_2 + prime_3;
    at += 4;
  }
  for (; at != end; ++at) {
    hash ^= static_cast<unsigned char>(*at) * prime_5;
    hash = std::rotl(hash, 11) * prime_1;
  }
  hash ^= hash >> 33;
  hash *= prime_2;
  hash ^= hash >> 29;
  hash *= prime_3;
  hash ^= hash >> 32;
  return hash;
}

std::uint64_t content_hash(std::string_view bytes) {
  ContentHasher hasher;
  hasher.add(bytes);
  return hasher.value();
}

std::string content_hash_text(std::uint64_t hash) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t i = 16; i-- > 0; hash >>= 4) text[i] = digits[hash & 15];
  return text;
}

}  // namespace kinlist
