#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines of a GEDCOM 5.5.1 file: "LEVEL [@ID@] TAG [VALUE]", each at most
// 255 bytes, ended by CR LF. CR LF is what GEDCOM's own examples and the
// Windows programs write, and every reader on Linux (Gramps, Perl's Gedcom)
// takes it as well; it is also how kinlist ends the lines of index.htm.

namespace kinlist {

inline constexpr std::size_t gedcom_line_limit = 255;
inline constexpr std::string_view gedcom_line_end = "\r\n";

// Where the lines of a file go as they are written: whole lines, some 64 KB
// at a time, so that a long file is never held whole.
using GedcomSink = std::function<void(std::string_view)>;

class GedcomLines {
 public:
  // The lines held, for bytes() and take().
  GedcomLines() = default;
  // The lines handed to `sink` in blocks; flush() hands over the last.
  explicit GedcomLines(GedcomSink sink) : sink_(std::move(sink)) {}

  // A line with no value, or a record's first line with its id.
  void line(int level, std::string_view tag);
  void record(std::string_view id, std::string_view tag);

  // A line whose value is a pointer to a record: "1 FAMC @F1@".
  void pointer(int level, std::string_view tag, std::string_view id);

  // A line with a text value that may run over several lines (a note, a
  // source's title): every "@" doubled; each line end of the text (LF,
  // CR LF, CR, and U+2028, U+2029 and U+0085, which some readers take for
  // line ends too) starting a CONT line; any other control character (C0,
  // DEL, C1) written as a blank; a text too long for one line carried on
  // in CONC lines, split between two bytes that are not blanks and never
  // inside a UTF-8 sequence, so that no reader loses or adds a blank. No
  // line's value both begins and ends with "@", which a reader takes for a
  // pointer whatever its doubled "@" (Perl's Gedcom reads "1 NOTE @@I1@@" as
  // one): such a value is split after its first "@", or before its last
  // where a blank follows the first. An empty value writes nothing.
  void text(int level, std::string_view tag, std::string_view value);

  // The same of a text given line by line, as text() writes the lines
  // joined by line ends, without joining them.
  void text(int level, std::string_view tag, const std::vector<std::string_view>& lines);

  // A value that GEDCOM keeps on one line (a name, a place, a path): as
  // text() writes it, but with each line end written as a blank.
  void one_line_text(int level, std::string_view tag, std::string_view value);

  // A NOTE record, "0 @ID@ NOTE", whose text stands on the lines below it,
  // from a CONC line on. Its first line holds no text: Perl's Gedcom takes
  // the last "@" before a blank or the end of a record's first line for the
  // end of its id.
  void note_record(std::string_view id, std::string_view text);

  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }
  // Hands the lines not yet handed over to the sink, where there is one.
  void flush();

 private:
  static constexpr std::size_t block_size = 64 * 1024;

  // A line is written: a full block goes to the sink.
  void line_written() {
    if (sink_ && bytes_.size() >= block_size) flush();
  }
  void level_and_tag(int level, std::string_view tag);
  void write_line(int level, std::string_view tag, std::string_view value);
  // The text's first line under `tag` at `level`, each further line in a
  // CONT line at `cont_level`.
  void text_lines(int level, std::string_view tag, int cont_level, std::string_view value,
                  bool line_ends);
  void text_line(int level, std::string_view tag, std::string_view value);

  GedcomSink sink_;
  std::string bytes_;
  std::string cleaned_;  // a line of a text whose control characters are made blanks
};

// Whether a reader takes a NOTE with this text for a pointer to a note
// record: the text, the white space at its ends aside, begins and ends with
// "@". Gramps reads "1 NOTE @@I1@@" so, once it has undoubled the "@", and
// makes an empty note of it; such a text is written as a note record.
bool reads_as_pointer(std::string_view text);
// The same of the lines joined by line ends.
bool reads_as_pointer(const std::vector<std::string_view>& lines);

}  // namespace kinlist
