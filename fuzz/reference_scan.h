#pragma once

// The seven line steps of the page scan, written out plainly: each marker
// searched for in a whole upper-case copy of the line, each heading in the
// line as read, each "/HTML" judged by what stands around it. The fuzz
// targets hold the real scan, which may take shortcuts for speed, against
// it.

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/labels.h"
#include "pages/page_scan.h"

namespace kinlist::fuzz {

struct ReferenceScan {
  std::int32_t info_line_count = 0;
  std::string first_parent_text;
  std::string second_parent_text;

  explicit ReferenceScan(const LabelSet& labels)
      : parents_heading("<b>" + labels.parents_label),
        residence_heading("<b>" + labels.residence_label),
        documents_heading("<b>" + labels.documents_label) {}

  // False when the line ends the page.
  bool scan_line(std::string_view line) {
    std::string upper(line);
    for (char& byte : upper) {
      const auto value = static_cast<unsigned char>(byte);
      if ((value >= 'a' && value <= 'z') || (value >= 224 && value <= 254)) {
        byte = static_cast<char>(value - 32);
      }
    }
    if (ends_page(upper)) return false;
    if (holds(upper, "<HR>") && capturing_parents) capturing_parents = false;
    if (holds(upper, "<HR>") && in_info_section) in_info_section = false;
    if (capturing_parents) {
      ++captured_line_count;
      if (captured_line_count == 1 || captured_line_count == 2) first_parent_text += line;
      if (captured_line_count == 3 || captured_line_count == 4) second_parent_text += line;
    }
    if (in_info_section && !holds(upper, picture_marker) && upper != "<BR>") ++info_line_count;
    if (holds(line, parents_heading) && captured_line_count == 0) capturing_parents = true;
    if (holds(line, residence_heading) || holds(line, documents_heading)) in_info_section = true;
    return true;
  }

 private:
  static bool holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }

  // Whether some "/HTML" of the upper-case line stands neither in the media
  // type "text/html" nor in "/TR/html4/", the HTML 4 document type's
  // address. The upper-case line has no small letters left.
  static bool ends_page(std::string_view upper) {
    constexpr std::string_view word_before_text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.-_";
    constexpr std::string_view word_after_html = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
    for (std::size_t at = 0; (at = upper.find("/HTML", at)) != std::string_view::npos; ++at) {
      const std::string_view before = upper.substr(0, at);
      const std::string_view after = upper.substr(at + 5);
      const bool text_html =
          before.ends_with("TEXT") &&
          (before.size() == 4 || !holds(word_before_text, before.substr(at - 5, 1))) &&
          (after.empty() || !holds(word_after_html, after.substr(0, 1)));
      const bool html4_address = before.ends_with("/TR") && after.starts_with("4/");
      if (!text_html && !html4_address) return true;
    }
    return false;
  }

  std::string parents_heading;
  std::string residence_heading;
  std::string documents_heading;
  bool in_info_section = false;
  bool capturing_parents = false;
  std::int32_t captured_line_count = 0;
};

}  // namespace kinlist::fuzz
