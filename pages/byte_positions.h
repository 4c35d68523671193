#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding a few given bytes in a text. Where SSE2 is there (every x86-64
// processor), sixteen bytes are tested at a time; the last block is the one
// that ends with the text, overlapping the block before it, so that no byte
// is read outside the text and none is tested one by one.

namespace kinlist {

#if defined(__SSE2__)
namespace byte_blocks {

inline constexpr std::size_t size = 16;

// Byte i all ones: the byte at `at` + i is one of `wanted`.
template <char... wanted>
__m128i hits(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i found = _mm_setzero_si128();
  ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted)))), ...);
  return found;
}

}  // namespace byte_blocks
#endif

template <char... wanted>
constexpr bool is_one_of(char byte) {
  return ((byte == wanted) || ...);
}

// Whether `text` holds one of `wanted`: one pass with no branch but the
// loop's own, for the common case of a text that holds none of them.
template <char... wanted>
bool holds_any_of(std::string_view text) {
#if defined(__SSE2__)
  using namespace byte_blocks;
  if (text.size() >= size) {
    const std::size_t last = text.size() - size;
    __m128i any = hits<wanted...>(text.data() + last);
    for (std::size_t at = 0; at < last; at += size) {
      any = _mm_or_si128(any, hits<wanted...>(text.data() + at));
    }
    return _mm_movemask_epi8(any) != 0;
  }
#endif
  for (const char byte : text) {
    if (is_one_of<wanted...>(byte)) return true;
  }
  return false;
}

// Calls visit(position) for every byte of `text` that is one of `wanted`,
// in ascending order of position, until visit returns false.
template <char... wanted, typename Visit>
void for_each_position_of(std::string_view text, Visit&& visit) {
  std::size_t at = 0;
#if defined(__SSE2__)
  using namespace byte_blocks;
  if (text.size() >= size) {
    // Bit i of `found` set: the byte at offset + i is one of `wanted`.
    auto visit_block = [&](std::size_t offset, unsigned found) {
      for (; found != 0; found &= found - 1) {
        if (!visit(offset + static_cast<std::size_t>(std::countr_zero(found)))) return false;
      }
      return true;
    };
    auto found_at = [&](std::size_t offset) {
      return static_cast<unsigned>(_mm_movemask_epi8(hits<wanted...>(text.data() + offset)));
    };
    const std::size_t last = text.size() - size;
    for (; at < last; at += size) {
      if (!visit_block(at, found_at(at))) return;
    }
    const std::size_t seen = at - last;  // bytes of the last block already tested
    visit_block(last, found_at(last) & ~((1u << seen) - 1));
    return;
  }
#endif
  for (; at < text.size(); ++at) {
    if (is_one_of<wanted...>(text[at]) && !visit(at)) return;
  }
}

// The length of the run of ASCII bytes (0 to 127) at the start of `text`:
// where a text is read as characters, such a run needs no decoding.
inline std::size_t ascii_prefix_length(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  using namespace byte_blocks;
  for (; at + size <= text.size(); at += size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    if (const int high = _mm_movemask_epi8(bytes); high != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
    }
  }
#endif
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// The length of the run of printable ASCII (a blank, 0x20, to "~", 0x7E) at
// the start of `text`: bytes that no rule writes otherwise than they are.
inline std::size_t printable_ascii_prefix_length(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  using namespace byte_blocks;
  for (; at + size <= text.size(); at += size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    // Compared as signed bytes, those from 0x80 up are below 0x20 as well.
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
    if (const int found = _mm_movemask_epi8(outside); found != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
  }
#endif
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte >= 0x7F) break;
  }
  return at;
}

}  // namespace kinlist
