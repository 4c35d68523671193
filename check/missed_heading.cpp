#include "check/missed_heading.h"

#include <vector>

#include "pages/ascii_letters.h"
#include "pages/page_scan.h"
#include "pages/text_pieces.h"

namespace kinlist {
namespace {

// The tag's name in lower case, "/b" for a closing "</B>".
std::string tag_name(std::string_view tag) {
  std::string name;
  for (std::size_t at = 1; at < tag.size(); ++at) {
    const char byte = tag[at];
    if (!(is_ascii_letter(byte) || is_ascii_digit(byte) || (byte == '/' && at == 1))) break;
    name += ascii_lower(byte);
  }
  return name;
}

// The tags that make a text bold; "<b>" is written in their place.
bool is_bold(const std::string& name) { return name == "b" || name == "strong"; }

bool is_emphasis(const std::string& name) {
  return is_bold(name) || (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

// The tags right before `end`, with the blanks between them: where they
// begin, and the tags in their order.
std::size_t tags_before(std::string_view line, std::size_t end,
                        std::vector<std::string_view>& tags) {
  std::size_t start = end;
  for (;;) {
    std::size_t at = start;
    while (at > 0 && is_blank(line[at - 1])) --at;
    if (at == 0 || line[at - 1] != '>') return start;
    const std::size_t open = line.rfind('<', at - 1);
    if (open == std::string_view::npos) return start;
    tags.insert(tags.begin(), line.substr(open, at - open));
    start = open;
  }
}

// The closing tags right after `start`, with the blanks between them: where
// they end, and the tags in their order.
std::size_t closing_tags_after(std::string_view line, std::size_t start,
                               std::vector<std::string_view>& tags) {
  std::size_t end = start;
  for (;;) {
    std::size_t at = end;
    while (at < line.size() && is_blank(line[at])) ++at;
    if (line.substr(at, 2) != "</") return end;
    const std::size_t close = line.find('>', at);
    if (close == std::string_view::npos) return end;
    tags.push_back(line.substr(at, close + 1 - at));
    end = close + 1;
  }
}

// Whether a tag in the line could be one that makes a text bold or a
// heading: most lines of a page hold none.
bool may_hold_emphasis(std::string_view line) {
  for (std::size_t at = line.find('<'); at != std::string_view::npos && at + 2 < line.size();
       at = line.find('<', at + 1)) {
    const char name = static_cast<char>(line[at + 1] | 0x20);  // in lower case
    const char after = line[at + 2];
    if ((name == 'b' && (after == '>' || is_blank(after))) ||
        (name == 's' && (after | 0x20) == 't') || (name == 'h' && after >= '1' && after <= '6')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<MissedHeading> find_missed_heading(std::string_view line, std::string_view label) {
  if (label.empty() || line.size() < label.size() || !may_hold_emphasis(line)) {
    return std::nullopt;
  }
  const std::string upper = upper_case_form(line);
  const std::string wanted = upper_case_form(label);
  for (std::size_t at = upper.find(wanted); at != std::string::npos;
       at = upper.find(wanted, at + 1)) {
    const std::size_t label_end = at + label.size();
    // "parents-in-law" is no parents heading.
    if (label_end < line.size() && (is_ascii_letter(line[label_end]) || line[label_end] == '-')) {
      continue;
    }
    std::vector<std::string_view> opening;
    const std::size_t start = tags_before(line, at, opening);
    bool emphasis = false;
    for (const std::string_view tag : opening) emphasis = emphasis || is_emphasis(tag_name(tag));
    if (!emphasis) continue;
    // The words after the label belong to the heading up to its next tag:
    // "Parents:", "Parents of Jan".
    const std::size_t tail_end = std::min(line.find('<', label_end), line.size());
    std::vector<std::string_view> closing;
    const std::size_t end = closing_tags_after(line, tail_end, closing);

    MissedHeading missed{std::string(line.substr(start, end - start)), {}};
    for (const std::string_view tag : opening) {
      if (!is_bold(tag_name(tag))) missed.advised += tag;
    }
    missed.advised += std::string(heading_prefix) + std::string(label) +
                      std::string(line.substr(label_end, tail_end - label_end)) + "</b>";
    for (const std::string_view tag : closing) {
      if (!is_bold(tag_name(tag).substr(1))) missed.advised += tag;
    }
    return missed;
  }
  return std::nullopt;
}

}  // namespace kinlist
