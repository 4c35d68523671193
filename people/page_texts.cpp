#include "people/page_texts.h"

#include <utility>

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

void append_shown(RawText& to, std::string_view text, std::int32_t line) {
  const std::size_t from = to.bytes.size();
  append_text(to.bytes, text);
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

PageLine shown_line(const RawText& raw, TextEncoding encoding) {
  std::string decoded;
  PageLine line{shown_text(decoded_view(raw.bytes, encoding, decoded)), raw.line, {}};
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
