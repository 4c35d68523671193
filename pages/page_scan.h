#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

// A line holding this, in its upper-case form, is a picture line, not an
// information line.
inline constexpr std::string_view picture_marker = "\".JPG\"";

struct PageScanResult {
  std::int32_t info_line_count = 0;
  std::string first_parent_text;   // the first and second captured line, joined
  std::string second_parent_text;  // the third and fourth captured line, joined

  bool operator==(const PageScanResult&) const = default;
};

// The line with the bytes a to z and 224 to 254 lowered by 32.
std::string upper_case_form(std::string_view line);

// The scan of one page, fed line by line: it counts the lines of the
// residence and documents sections and captures the four lines after the
// parents heading. The three heading texts are each found behind "<b>".
class PageScan {
 public:
  PageScan(std::string_view parents_label, std::string_view residence_label,
           std::string_view documents_label);

  // Applies the line steps to one line, without its line end. Returns false
  // when the line holds the end marker: the page is read no further.
  bool scan_line(std::string_view line);

  const PageScanResult& result() const { return result_; }

 private:
  // What find_marks() finds in a line, as bits.
  static constexpr unsigned end_mark = 1;
  static constexpr unsigned rule_mark = 2;
  static constexpr unsigned picture_mark = 4;
  static constexpr unsigned parents_heading_mark = 8;
  static constexpr unsigned info_heading_mark = 16;  // residence or documents
  unsigned find_marks(std::string_view line) const;
  bool take_line_steps(std::string_view line, unsigned marks);

  // Where the scan stands between two lines.
  struct State {
    bool in_info_section = false;
    bool capturing_parents = false;
    std::int32_t captured_line_count = 0;
  };

  std::string parents_label_;
  std::string residence_label_;
  std::string documents_label_;
  State state_;
  PageScanResult result_;
};

}  // namespace kinlist
