#include "people/entry_text.h"

#include <algorithm>

#include "pages/text_pieces.h"
#include "people/event_text.h"

namespace kinlist::build {
namespace {

bool inside_link(const PageEntry& entry, std::size_t at) {
  for (const EntryLink& link : entry.links) {
    if (at >= link.begin && at < link.end) return true;
  }
  return false;
}

}  // namespace

std::size_t name_end(const PageEntry& entry) {
  for (std::size_t at = 0; at < entry.text.size(); ++at) {
    const char c = entry.text[at];
    if ((c == ',' || c == '(' || c == ';') && !inside_link(entry, at)) return at;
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

}  // namespace kinlist::build
