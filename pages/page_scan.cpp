#include "pages/page_scan.h"

#include "pages/ascii_letters.h"
#include "pages/byte_positions.h"

namespace kinlist {
namespace {

constexpr char upper_byte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  const bool has_capital = (value >= 'a' && value <= 'z') || (value >= 224 && value <= 254);
  return has_capital ? static_cast<char>(value - 32) : byte;
}

// True when the byte stands in the upper-case form only where it stands in
// the line: it is not the upper-case form of another byte.
constexpr bool stands_for_itself(char byte) {
  for (int other = 0; other < 256; ++other) {
    const char raw = static_cast<char>(other);
    if (raw != byte && upper_byte(raw) == byte) return false;
  }
  return true;
}

// The markers are searched for without making the upper-case form: the
// places where a marker's first byte stands in the raw line are the places
// where it stands in the upper-case form, and only the bytes from there on
// are folded and compared. The headings begin with '<' as well.
static_assert(end_marker.front() == '/' && rule_marker.front() == '<' &&
              lone_break.front() == '<' && picture_marker.front() == '"' &&
              heading_prefix.front() == '<');
static_assert(stands_for_itself('/') && stands_for_itself('<') && stands_for_itself('"'));

// Whether the upper-case form of `text` begins with `marker`.
bool upper_form_starts_with(std::string_view text, std::string_view marker) {
  if (text.size() < marker.size()) return false;
  for (std::size_t i = 0; i < marker.size(); ++i) {
    if (upper_byte(text[i]) != marker[i]) return false;
  }
  return true;
}

// Whether the upper-case form of the line holds `text` from `at` on.
bool upper_form_holds_at(std::string_view line, std::size_t at, std::string_view text) {
  return at <= line.size() && upper_form_starts_with(line.substr(at), text);
}

// A byte that may stand before "text/html" in a word that is not the
// media type ("context/html", "plain.text/html").
constexpr bool goes_on_before_media_type(char byte) {
  return is_ascii_letter(byte) || is_ascii_digit(byte) || byte == '/' || byte == '.' ||
         byte == '-' || byte == '_';
}

// A byte that may stand after "text/html" in a word that is not the media
// type ("text/html5", "text/html/").
constexpr bool goes_on_after_media_type(char byte) {
  return is_ascii_letter(byte) || is_ascii_digit(byte) || byte == '/';
}

// Whether the end marker at `at` is the end of the media type "text/html".
bool in_media_type(std::string_view line, std::size_t at) {
  const std::size_t after = at + end_marker.size();
  const std::size_t size = media_type_before_end_marker.size();
  return at >= size && upper_form_holds_at(line, at - size, media_type_before_end_marker) &&
         (at == size || !goes_on_before_media_type(line[at - size - 1])) &&
         (after == line.size() || !goes_on_after_media_type(line[after]));
}

// Whether the end marker at `at` stands in "/TR/html4/", the HTML 4
// document type's address.
bool in_document_type_address(std::string_view line, std::size_t at) {
  const std::size_t size = document_type_before_end_marker.size();
  return at >= size && upper_form_holds_at(line, at - size, document_type_before_end_marker) &&
         upper_form_holds_at(line, at + end_marker.size(), document_type_after_end_marker);
}

}  // namespace

std::string upper_case_form(std::string_view line) {
  std::string upper(line);
  for (char& byte : upper) byte = upper_byte(byte);
  return upper;
}

std::size_t find_in_upper_case_form(std::string_view line, std::string_view marker,
                                    std::size_t from) {
  for (std::size_t at = line.find(marker.front(), from); at != std::string_view::npos;
       at = line.find(marker.front(), at + 1)) {
    if (upper_form_starts_with(line.substr(at), marker)) return at;
  }
  return std::string_view::npos;
}

bool end_marker_ends_page(std::string_view line, std::size_t at) {
  return !in_media_type(line, at) && !in_document_type_address(line, at);
}

std::size_t end_marker_position(std::string_view line) {
  const std::string upper = upper_case_form(line);
  for (std::size_t at = upper.find(end_marker); at != std::string::npos;
       at = upper.find(end_marker, at + 1)) {
    if (end_marker_ends_page(upper, at)) return at;
  }
  return std::string_view::npos;
}

PageScan::PageScan(std::string_view parents_label, std::string_view residence_label,
                   std::string_view documents_label)
    : parents_label_(parents_label),
      residence_label_(residence_label),
      documents_label_(documents_label) {}

// What a line holds of the markers and headings, from one walk over the
// places of '/', '<' and '"'. The flags are bits of one word rather than
// separate bools, which the processor would store byte by byte and then
// have to load as one word.
unsigned PageScan::find_marks(std::string_view line) const {
  unsigned marks = 0;
  for_each_position_of<'/', '<', '"'>(line, [&](std::size_t at) {
    const std::string_view from = line.substr(at);
    if (from.front() == '/') {
      if (upper_form_starts_with(from, end_marker) && end_marker_ends_page(line, at)) {
        marks |= end_mark;
      }
    } else if (from.front() == '"') {
      if (upper_form_starts_with(from, picture_marker)) marks |= picture_mark;
    } else {
      if (upper_form_starts_with(from, rule_marker)) marks |= rule_mark;
      if (from.starts_with(heading_prefix)) {
        const std::string_view behind = from.substr(heading_prefix.size());
        if (behind.starts_with(parents_label_)) marks |= parents_heading_mark;
        if (behind.starts_with(residence_label_)) marks |= residence_heading_mark;
        if (behind.starts_with(documents_label_)) marks |= documents_heading_mark;
      }
    }
    return (marks & end_mark) == 0;
  });
  return marks;
}

bool PageScan::scan_line(std::string_view line) {
  // Most lines hold none of the bytes that the markers and headings begin
  // with, and so none of them; the picture marker counts only in a section
  // that is open at the start of the line. Such a line, when no capture
  // runs, only adds to the count in a section (it cannot be a lone break).
  const bool marked =
      state_.in_info_section ? holds_any_of<'/', '<', '"'>(line) : holds_any_of<'/', '<'>(line);
  if (!marked && !state_.capturing_parents) {
    if (state_.in_info_section) ++result_.info_line_count;
    return true;
  }
  return take_line_steps(line, marked ? find_marks(line) : 0);
}

// Without the shortcut of scan_line(), which gives the same steps the same
// marks, so that every mark of the line is known.
PageScanLine PageScan::scan_line_explained(std::string_view line) {
  const unsigned marks = find_marks(line);
  PageScanLine explained;
  explained.end_marker = (marks & end_mark) != 0;
  explained.rule_marker = (marks & rule_mark) != 0;
  explained.picture_marker = (marks & picture_mark) != 0;
  explained.parents_heading = (marks & parents_heading_mark) != 0;
  explained.residence_heading = (marks & residence_heading_mark) != 0;
  explained.documents_heading = (marks & documents_heading_mark) != 0;
  explained.was_capturing_parents = state_.capturing_parents;
  explained.was_in_info_section = state_.in_info_section;
  const State before = state_;
  const std::int32_t count_before = result_.info_line_count;
  if (!take_line_steps(line, marks)) return explained;
  explained.counted = result_.info_line_count != count_before;
  if (state_.captured_line_count != before.captured_line_count) {
    explained.captured_as = state_.captured_line_count;
  }
  // A heading starts a capture only while no line has been captured.
  explained.starts_capture =
      explained.parents_heading && state_.capturing_parents && state_.captured_line_count == 0;
  explained.opens_info_section = (marks & info_heading_mark) != 0;
  return explained;
}

// The line steps in their order.
bool PageScan::take_line_steps(std::string_view line, unsigned marks) {
  if (marks & end_mark) return false;
  if (marks & rule_mark) {
    state_.capturing_parents = false;
    state_.in_info_section = false;
  }
  if (state_.capturing_parents) {
    ++state_.captured_line_count;
    if (state_.captured_line_count <= 2) {
      result_.first_parent_text += line;
    } else if (state_.captured_line_count <= 4) {
      result_.second_parent_text += line;
    }
  }
  const bool lone_break_line =
      line.size() == lone_break.size() && upper_form_starts_with(line, lone_break);
  if (state_.in_info_section && !(marks & picture_mark) && !lone_break_line) {
    ++result_.info_line_count;
  }
  // A heading only takes effect from the next line on.
  if ((marks & parents_heading_mark) && state_.captured_line_count == 0) {
    state_.capturing_parents = true;
  }
  if (marks & info_heading_mark) state_.in_info_section = true;
  return true;
}

}  // namespace kinlist
