#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The lines of a GEDCOM 5.5.1 file: "LEVEL [@ID@] TAG [VALUE]", each at most
// 255 bytes, ended by CR LF. CR LF is what GEDCOM's own examples and the
// Windows programs write, and every reader on Linux (Gramps, Perl's Gedcom)
// takes it as well; it is also how kinlist ends the lines of index.htm.

namespace kinlist {

inline constexpr std::size_t gedcom_line_limit = 255;
inline constexpr std::string_view gedcom_line_end = "\r\n";

class GedcomLines {
 public:
  // A line with no value, or a record's first line with its id.
  void line(int level, std::string_view tag);
  void record(std::string_view id, std::string_view tag);

  // A line whose value is a pointer to a record: "1 FAMC @F1@".
  void pointer(int level, std::string_view tag, std::string_view id);

  // A line with a text value: every "@" doubled, a text too long for one
  // line carried on in CONC lines (split between two bytes that are not
  // blanks and never inside a UTF-8 sequence, so that no reader loses or
  // adds a blank), each line end of the text (LF, CR LF or CR) starting a
  // CONT line, any other control character written as a blank. An empty
  // value writes nothing.
  void text(int level, std::string_view tag, std::string_view value);

  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  void one_line(int level, std::string_view tag, std::string_view value);
  void text_line(int level, std::string_view tag, std::string_view value);

  std::string bytes_;
};

}  // namespace kinlist
