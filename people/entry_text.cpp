#include "people/entry_text.h"

#include <algorithm>

#include "pages/text_pieces.h"
#include "people/event_text.h"

namespace kinlist::build {

std::size_t name_end(const PageEntry& entry) {
  std::size_t link = 0;
  for (std::size_t at = 0; at < entry.text.size(); ++at) {
    while (link < entry.links.size() && entry.links[link].end <= at) ++link;
    const bool inside_link = link < entry.links.size() && at >= entry.links[link].begin;
    const char c = entry.text[at];
    if ((c == ',' || c == '(' || c == ';') && !inside_link) return at;
  }
  return entry.text.size();
}

std::size_t count_words(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : text) {
    if (c == ' ') {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++words;
    }
  }
  return words;
}

std::vector<std::string_view> clauses_of(std::string_view text) {
  std::vector<std::string_view> clauses;
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != ',' && text[at] != ';') continue;
    const std::string_view next = trimmed(text.substr(at + 1));
    const std::size_t next_end = std::min(next.find_first_of(",;"), next.size());
    if (!read_life_event(next.substr(0, next_end)) && text[at] == ',') continue;
    clauses.push_back(trimmed(text.substr(from, at - from)));
    from = at + 1;
  }
  clauses.push_back(trimmed(text.substr(from)));
  return clauses;
}

std::string held_name(std::string_view text, LeftOut::Kind kind, const PagePlace& at,
                      std::vector<LeftOut>& left_out) {
  if (text.size() <= max_name_bytes) return std::string(text);
  left_out.push_back({kind, at, text.size()});
  std::size_t end = max_name_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace kinlist::build
