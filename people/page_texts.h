#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/text_encoding.h"
#include "people/page_reading.h"

// The texts of a page while its reader (people/page_reader.h) gathers them:
// the bytes as the page holds them, not yet decoded, with a mark around the
// text of each link; and how they are shown once the page's encoding is
// known.

namespace kinlist {

// An entry or a line of the page as it is gathered: an entry holds the
// files its links name, a line the web addresses it links.
struct RawText {
  Section section = Section::none;
  std::int32_t line = 0;  // the line of its first shown text
  bool shows = false;     // it shows some text
  // With link_open and link_close around the text of each link; its blanks
  // already as a browser takes them where that changes nothing of what it
  // shows: each control byte and tab a space, no space first nor after
  // another.
  std::string bytes;
  std::vector<std::string> links;
  // Every byte added was ASCII and none a "&": the text shows as it is
  // held, but for a space at its end, in any of the encodings.
  bool plain_ascii = true;
};

inline constexpr char link_open = '\x01';
inline constexpr char link_close = '\x02';

// Where a RawText stood, so that what was added to it since can be taken
// back (the text of a heading, which is no part of an entry or line).
struct TextMark {
  std::size_t bytes = 0;
  std::size_t links = 0;
  bool shows = false;
  std::int32_t line = 0;
};

inline TextMark mark_of(const RawText& text) {
  return {text.bytes.size(), text.links.size(), text.shows, text.line};
}

// Takes back what was added since `mark`; whether a link was among it.
bool roll_back(RawText& text, const TextMark& mark);

// Adds a run of the page's text, found on `line`: control bytes show as a
// blank, the two link marks among them, so that a link's mark comes only
// from the reader's own.
void append_text(std::string& to, std::string_view text);
// The same into an entry or line, its blanks as RawText::bytes holds them.
void append_shown(RawText& to, std::string_view text, std::int32_t line);

// Whether the bytes show some text: anything but blanks and link marks.
bool shows_text(std::string_view raw);

// An entry as a browser shows it, decoded from `encoding`, with the places
// of its links in its text.
PageEntry shown_entry(const RawText& raw, TextEncoding encoding);

// A line as shown, with its addresses (control characters in them as
// blanks, blanks collapsed, as a browser reads an address). The raw text is
// taken: a plain one becomes the shown text itself.
PageLine shown_line(RawText&& raw, TextEncoding encoding);

// The encoding that a <meta> tag's attributes name (charset="..." or
// content="text/html; charset=..."); unknown where they name none.
TextEncoding meta_encoding(std::string_view attributes);

}  // namespace kinlist
