#pragma once

// The seven line steps of the page scan, written out plainly: each marker
// searched for in a whole upper-case copy of the line, each heading in the
// line as read. The fuzz targets hold the real scan, which may take
// shortcuts for speed, against it.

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
    if (holds(upper, "/HTML")) return false;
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

  std::string parents_heading;
  std::string residence_heading;
  std::string documents_heading;
  bool in_info_section = false;
  bool capturing_parents = false;
  std::int32_t captured_line_count = 0;
};

}  // namespace kinlist::fuzz
