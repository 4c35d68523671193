#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

// The marks of the page format, each looked for in a line's upper-case
// form, and so in any letter case of its letters.
// A line holding this ends the reading of the page (the "</HTML>" tag),
// unless it stands only where the top of nearly every page an editor
// writes holds it, as end_marker_ends_page() tells.
inline constexpr std::string_view end_marker = "/HTML";
// The end marker in the media type "text/html" of a charset line
// (`content="text/html; charset=utf-8"`): this directly before it, after
// no letter, digit, '/', '.', '-' or '_', and no letter, digit or '/'
// directly after it.
inline constexpr std::string_view media_type_before_end_marker = "TEXT";
// The end marker in the address of the HTML 4 document type
// ("http://www.w3.org/TR/html4/loose.dtd"): these directly before and
// after it.
inline constexpr std::string_view document_type_before_end_marker = "/TR";
inline constexpr std::string_view document_type_after_end_marker = "4/";
// A line holding this ends the section it stands in, and the capture.
inline constexpr std::string_view rule_marker = "<HR>";
// A line that is this and nothing else is no information line.
inline constexpr std::string_view lone_break = "<BR>";
// A line holding this is a picture line, not an information line: the
// empty picture of the blank page.
inline constexpr std::string_view picture_marker = "\".JPG\"";
// What a heading's label stands behind, as it is: in lower case only.
inline constexpr std::string_view heading_prefix = "<b>";

struct PageScanResult {
  std::int32_t info_line_count = 0;
  std::string first_parent_text;   // the first and second captured line, joined
  std::string second_parent_text;  // the third and fourth captured line, joined

  bool operator==(const PageScanResult&) const = default;
};

// The line with the bytes a to z and 224 to 254 made capitals: each such
// byte is replaced by the one 32 below it.
std::string upper_case_form(std::string_view line);

// Where `marker` (a mark of the page format, or another text of capitals
// whose first byte stands only for itself, as "<" does) stands in the
// line's upper-case form from `from` on, or npos: found without making that
// form.
std::size_t find_in_upper_case_form(std::string_view line, std::string_view marker,
                                    std::size_t from = 0);

// Whether the end marker that stands at `at` in the line's upper-case form
// ends the page: false where it stands in the media type "text/html" or in
// the HTML 4 document type's address, as the line shows them, true
// everywhere else.
bool end_marker_ends_page(std::string_view line, std::size_t at);

// Where the first end marker that ends the page stands in the line, or
// npos.
std::size_t end_marker_position(std::string_view line);

// What the line steps found in one line and did with it, for a reader that
// explains a page; the run itself asks only for the result.
struct PageScanLine {
  // What the line holds.
  bool end_marker = false;
  bool rule_marker = false;
  bool picture_marker = false;
  bool parents_heading = false;
  bool residence_heading = false;
  bool documents_heading = false;
  // Where the scan stood before the line.
  bool was_capturing_parents = false;
  bool was_in_info_section = false;
  // What the line did.
  bool counted = false;             // added to the info line count
  std::int32_t captured_as = 0;     // 1 to 4: that captured line; 5 on: dropped; 0: not captured
  bool starts_capture = false;      // its parents heading starts the capture with the next line
  bool opens_info_section = false;  // its heading opens (or reopens) an info section
};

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

  // The same steps, also saying what they found and did. The scan goes on
  // after the line unless it holds the end marker.
  PageScanLine scan_line_explained(std::string_view line);

  const PageScanResult& result() const { return result_; }
  bool in_info_section() const { return state_.in_info_section; }
  bool capturing_parents() const { return state_.capturing_parents; }
  std::int32_t captured_line_count() const { return state_.captured_line_count; }

 private:
  // What find_marks() finds in a line, as bits.
  static constexpr unsigned end_mark = 1;
  static constexpr unsigned rule_mark = 2;
  static constexpr unsigned picture_mark = 4;
  static constexpr unsigned parents_heading_mark = 8;
  static constexpr unsigned residence_heading_mark = 16;
  static constexpr unsigned documents_heading_mark = 32;
  static constexpr unsigned info_heading_mark = residence_heading_mark | documents_heading_mark;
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
