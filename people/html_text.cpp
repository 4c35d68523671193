#include "people/html_text.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pages/character_references.h"
#include "people/markup_reader.h"

namespace kinlist {
namespace {

constexpr bool is_blank_byte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The length of the block at the start of `text` that collapse_blanks()
// takes as it is: 16 bytes without a blank but single spaces, a space first
// only where `space_first` allows it (the text shown so far ends in a byte
// that is not a blank), and without a byte that may begin a no-break space;
// 0 where the block is not such, or SSE2 is not there.
std::size_t plain_block_length(std::string_view text, bool space_first) {
#if defined(__SSE2__)
  constexpr std::size_t block = 16;
  if (text.size() < block) return 0;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
  auto is = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  // Tab, line feed, vertical tab, form feed and carriage return, 9 to 13.
  const __m128i controls = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(8)),
                                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(14)));
  const auto others = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, is('\xC2'))));
  const auto spaces = static_cast<unsigned>(_mm_movemask_epi8(is(' ')));
  const bool first_space = (spaces & 1u) != 0;
  if (others != 0 || (spaces & (spaces >> 1)) != 0 || (first_space && !space_first)) return 0;
  return block;
#else
  (void)text;
  (void)space_first;
  return 0;
#endif
}

}  // namespace

std::string collapse_blanks(std::string_view text) {
  std::string collapsed(text.size(), '\0');
  char* const begin = collapsed.data();
  char* out = begin;
  bool blank_pending = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Most of a text is words parted by one space: a block of them goes
    // over as it is, and a space at its end waits for what follows.
    if (const std::size_t plain =
            plain_block_length(text.substr(at), out != begin && !blank_pending);
        plain > 0) {
      if (blank_pending) *out++ = ' ';
      blank_pending = false;
      std::memcpy(out, text.data() + at, plain);
      out += plain;
      at += plain - 1;
      if (out[-1] == ' ') {
        --out;
        blank_pending = true;
      }
      continue;
    }
    const bool no_break_space =
        text[at] == '\xC2' && at + 1 < text.size() && text[at + 1] == '\xA0';
    if (is_blank_byte(text[at]) || no_break_space) {
      blank_pending = out != begin;
      if (no_break_space) ++at;
      continue;
    }
    if (blank_pending) *out++ = ' ';
    blank_pending = false;
    *out++ = text[at];
  }
  collapsed.resize(static_cast<std::size_t>(out - begin));
  return collapsed;
}

std::string_view collapsed_view(std::string_view text, std::string& collapsed) {
  bool as_it_is = text.empty() || (!is_blank_byte(text.front()) && !is_blank_byte(text.back()));
  for (std::size_t at = 0; as_it_is && at < text.size(); ++at) {
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    as_it_is = c == ' ' ? next != ' ' : !is_blank_byte(c) && !(c == '\xC2' && next == '\xA0');
  }
  if (as_it_is) return text;
  collapsed = collapse_blanks(text);
  return collapsed;
}

std::string shown_text(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return collapse_blanks(text);
  return collapse_blanks(decode_character_references(text));
}

std::string visible_text(std::string_view html) {
  MarkupReader reader;
  std::string text;
  reader.read_line(
      html, [&](std::string_view run) { text += run; },
      [&](const MarkupTag& tag) {
        if (breaks_line(tag.name)) text += ' ';
      });
  return shown_text(text);
}

}  // namespace kinlist
