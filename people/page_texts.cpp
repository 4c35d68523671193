#include "people/page_texts.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pages/character_references.h"
#include "people/html_text.h"
#include "people/markup_reader.h"
#include "people/section_headings.h"

namespace kinlist {

bool roll_back(RawText& text, const TextMark& mark) {
  const bool links = text.links.size() > mark.links;
  if (text.bytes.size() > mark.bytes) text.bytes.resize(mark.bytes);
  if (links) text.links.resize(mark.links);
  text.shows = mark.shows;
  text.line = mark.line;
  return links;
}

void append_text(std::string& to, std::string_view text) {
  const std::size_t from = to.size();
  to.append(text);
  char* const added = to.data() + from;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = added[at];
    added[at] = static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
  }
}

namespace {

// Whether the 16 bytes at the start of `text` go into RawText::bytes as
// they are: printable ASCII without "&", no two spaces side by side, and a
// space first only where `space_first` allows it; false where SSE2 is not
// there.
bool plain_block(std::string_view text, bool space_first) {
#if defined(__SSE2__)
  if (text.size() < 16) return false;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
  // Compared as signed bytes, those from 0x80 up are below 0x20 as well.
  const __m128i others = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
  const auto spaces =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  return _mm_movemask_epi8(others) == 0 && (spaces & (spaces >> 1)) == 0 &&
         (space_first || (spaces & 1u) == 0);
#else
  (void)text;
  (void)space_first;
  return false;
#endif
}

}  // namespace

void append_shown(RawText& to, std::string_view text, std::int32_t line) {
  const std::size_t from = to.bytes.size();
  to.bytes.resize(from + text.size());
  char* const begin = to.bytes.data();
  char* out = begin + from;
  bool plain = true;
  for (std::size_t at = 0; at < text.size();) {
    const bool after_space = out == begin || out[-1] == ' ';
    if (plain_block(text.substr(at), !after_space)) {
      std::memcpy(out, text.data() + at, 16);
      out += 16;
      at += 16;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at++]);
    const char c = byte < 0x20 ? ' ' : static_cast<char>(byte);
    if (c == ' ' && after_space) continue;
    plain = plain && byte < 0x80 && c != '&';
    *out++ = c;
  }
  to.bytes.resize(static_cast<std::size_t>(out - begin));
  to.plain_ascii = to.plain_ascii && plain;
  if (!to.shows && shows_text(std::string_view(to.bytes).substr(from))) {
    to.shows = true;
    to.line = line;
  }
}

bool shows_text(std::string_view raw) {
  for (const char c : raw) {
    if (c != ' ' && c != '\t' && c != link_open && c != link_close) return true;
  }
  return false;
}

namespace {

// A text with the link marks: shown, and the places of its links.
struct MarkedText {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
};

MarkedText shown_marked(std::string_view utf8) {
  const std::string decoded = decode_character_references(utf8);
  MarkedText marked;
  marked.text.reserve(decoded.size());
  bool blank_pending = false;
  std::size_t open_at = 0;
  bool open = false;
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    const char c = decoded[at];
    if (c == link_open) {
      if (blank_pending && !marked.text.empty()) marked.text.push_back(' ');
      blank_pending = false;
      open_at = marked.text.size();
      open = true;
      continue;
    }
    if (c == link_close) {
      if (open) marked.spans.emplace_back(open_at, marked.text.size());
      open = false;
      continue;
    }
    const bool no_break_space = c == '\xC2' && at + 1 < decoded.size() && decoded[at + 1] == '\xA0';
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || no_break_space) {
      blank_pending = true;
      if (no_break_space) ++at;
      continue;
    }
    if (blank_pending && !marked.text.empty()) marked.text.push_back(' ');
    blank_pending = false;
    marked.text.push_back(c);
  }
  if (open) marked.spans.emplace_back(open_at, marked.text.size());
  return marked;
}

}  // namespace

PageEntry shown_entry(const RawText& raw, TextEncoding encoding) {
  std::string decoded;
  MarkedText marked = shown_marked(decoded_view(raw.bytes, encoding, decoded));
  PageEntry entry;
  entry.section = raw.section;
  entry.line = raw.line;
  entry.text = std::move(marked.text);
  for (std::size_t i = 0; i < marked.spans.size() && i < raw.links.size(); ++i) {
    entry.links.push_back({raw.links[i], marked.spans[i].first, marked.spans[i].second});
  }
  return entry;
}

PageLine shown_line(RawText&& raw, TextEncoding encoding) {
  PageLine line{{}, raw.line, {}};
  if (raw.plain_ascii) {
    line.text = std::move(raw.bytes);
    if (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
  } else {
    std::string decoded;
    line.text = shown_text(decoded_view(raw.bytes, encoding, decoded));
  }
  for (std::string address : raw.links) {
    for (char& c : address) {
      if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    }
    line.addresses.push_back(collapse_blanks(as_utf8(address)));
  }
  return line;
}

TextEncoding meta_encoding(std::string_view attributes) {
  if (auto charset = attribute_value(attributes, "charset")) return encoding_named(*charset);
  const auto content = attribute_value(attributes, "content");
  if (!content) return TextEncoding::unknown;
  const std::size_t at = folded_text(*content).find("charset=");
  if (at == std::string::npos) return TextEncoding::unknown;
  std::string_view value = content->substr(at + 8);
  return encoding_named(value.substr(0, value.find_first_of("; \"'")));
}

}  // namespace kinlist
