#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// One thing a check tells about a file: what a run will do with it that its
// writer probably did not mean (a warning), or what is worth knowing but not
// wrong (a note). The text says what is wrong and how to put it right.
struct Finding {
  enum class Kind { warning, note };

  std::string file;  // the file's name as it stands in the directory; "." for the directory
  int line = 0;      // the line of the file that causes it, from 1; 0 for the whole file
  Kind kind = Kind::warning;
  std::string text;

  bool operator==(const Finding&) const = default;
};

// The most bytes a run reads as one line: a longer line is read in pieces
// of this many, each taken as a line of its own.
inline constexpr std::size_t line_bytes_read = 261;
// The longest line that a run reads whole: its line end takes the rest.
inline constexpr std::size_t longest_whole_line = line_bytes_read - 2;

// The file of a finding about the directory as a whole.
inline constexpr const char* directory_finding_file = ".";

// "FILE:LINE: warning: TEXT", or "FILE: note: TEXT" for a whole file, in the
// form compilers use, so that an editor can jump to the line. The file name
// is shown as shown_bytes() shows it; the text is written as it is.
std::string finding_line(const Finding& finding);

// Bytes as a finding shows them: every byte as it is, but the control bytes
// and DEL, which are shown as \t, \r, \n or \xNN.
std::string shown_bytes(std::string_view bytes);

// A piece of page text in double quotes, shown as shown_bytes() shows it;
// cut after 60 bytes, with "..." after it.
std::string quoted_text(std::string_view text);

// The start of a finding about a line that a run reads in pieces: its
// length counted without its line end, which the run's 261 bytes of a line
// count too, so that a line of 260 bytes is already too long.
std::string too_long_line_text(std::size_t bytes);

}  // namespace kinlist
