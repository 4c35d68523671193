#include "people/section_headings.h"

#include <algorithm>

#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"
#include "people/html_text.h"

namespace kinlist {

std::string folded_text(std::string_view utf8) {
  std::string folded(utf8);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte + 32);
    } else if (byte == 0xC3 && i + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97)
        folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

FoldedLabels::FoldedLabels(const LabelSet& labels)
    : parents(folded_text(shown_text(as_utf8(labels.parents_label)))),
      married(folded_text(shown_text(as_utf8(labels.married_label)))),
      children(folded_text(shown_text(as_utf8(labels.children_label)))),
      residence(folded_text(shown_text(as_utf8(labels.residence_label)))),
      documents(folded_text(shown_text(as_utf8(labels.documents_label)))) {
  for (const std::string* label : {&parents, &married, &children, &residence, &documents}) {
    longest = std::max(longest, label->size());
  }
}

namespace {

bool is_blank_byte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

Section section_of_text(const std::string& text, const FoldedLabels& labels) {
  // Most pieces are told from every label by their first byte or their
  // length alone; only a piece with a character reference needs decoding
  // for that.
  const auto first = std::find_if_not(text.begin(), text.end(), is_blank_byte);
  if (first == text.end()) return Section::none;
  if (text.find('&') == std::string::npos) {
    const char lead = ascii_lower(*first);
    bool possible = false;
    for (const std::string* label : {&labels.parents, &labels.married, &labels.children,
                                     &labels.residence, &labels.documents}) {
      possible = possible || (!label->empty() && label->front() == lead);
    }
    if (!possible && static_cast<unsigned char>(*first) < 0x80) return Section::none;
    // Counted only as far as the longest label.
    std::size_t shown_bytes = 0;
    for (auto at = first; at != text.end() && shown_bytes <= labels.longest; ++at) {
      if (!is_blank_byte(*at)) ++shown_bytes;
    }
    if (shown_bytes > labels.longest) return Section::none;
  }
  const std::string shown = folded_text(shown_text(as_utf8(text)));
  if (shown.empty()) return Section::none;
  if (shown == labels.parents) return Section::parents;
  if (shown == labels.married) return Section::married;
  if (shown == labels.children) return Section::children;
  if (shown == labels.residence) return Section::residence;
  if (shown == labels.documents) return Section::documents;
  return Section::none;
}

}  // namespace kinlist
