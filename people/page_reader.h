#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "pages/text_encoding.h"
#include "people/markup_reader.h"
#include "people/page_reading.h"
#include "people/page_texts.h"
#include "people/section_headings.h"

namespace kinlist {

// Reads one page, fed line by line. Lines arrive whole, without their line
// end: the run joins the 261-byte pieces of its line reader before it feeds
// them. The page is read as a browser shows it, to its end, whatever editor
// wrote it: the index's end marker "/HTML" and its 261-byte pieces do not
// apply here.
//
// A section begins at a heading: a piece of the text between two line
// breaks (<BR>, <P>, <HR> and the like, see breaks_line()), or a piece of
// one line of the file between them, that shows the section's label (the
// page's title aside). It ends at the next rule line or heading. An entry
// of the parents, married and children sections is the text up to the next
// line break; a line of the residence and documents sections, or one
// before the first section, ends there too, and a residence or documents
// line also at the end of a line of the file outside a paragraph (<P>,
// <DIV>, <LI>), where a page written by hand ends its lines.
class PageReader {
 public:
  PageReader(const FoldedLabels& labels, std::string page_name);

  void read_line(std::string_view line);

  // What the page says, its texts decoded by the page's <meta charset>, else
  // as UTF-8 where all of them are valid UTF-8, else as windows-1252.
  PageReading finish();

 private:
  void on_text(std::string_view text);
  void on_tag(const MarkupTag& tag);
  void on_title_or_heading(const MarkupTag& tag);
  void on_link(const MarkupTag& tag);
  void on_break(const MarkupTag& tag);

  // The entry or line that the page's text goes into now; none in a section
  // that is not read, or outside the sections and the lines before them.
  RawText* open_text();
  bool in_entry_section() const;
  // Where a line break ends the pieces that may be headings, or a line of
  // the file ends one: whether the piece shows a label, and then the
  // section opened there, without its text.
  void end_pieces();
  bool opens_heading(const HeadingText& piece);
  void restart_pieces(bool whole_piece);

  void end_entry();
  void end_source_line();
  void end_life_line();
  void open_section(Section section, std::int32_t line);
  void end_section();
  // Whether one more entry or line of `kind` is held, beside the
  // `held_so_far`; one at `line` that the bound of its kind leaves out is
  // counted in facts_.left_out.
  bool held(std::size_t held_so_far, LeftOut::Kind kind, std::int32_t line);
  // The same for one more link or address of the page.
  bool hold_link();
  void leave_out(LeftOut::Kind kind, std::int32_t line);

  const FoldedLabels& labels_;
  PageReading facts_;
  MarkupReader markup_;
  std::int32_t line_number_ = 0;
  TextEncoding encoding_ = TextEncoding::unknown;

  Section section_ = Section::none;
  bool parents_seen_ = false;
  bool ignored_section_ = false;  // a second parents section, read as none
  bool in_head_part_ = true;      // before the first rule or section
  bool in_paragraph_ = false;     // after <P>, <DIV> or <LI>, up to the next other break
  bool in_title_ = false;
  bool title_done_ = false;
  bool in_heading_ = false;
  bool heading_done_ = false;
  bool in_link_ = false;

  // The pieces that may be headings: the text since the last line break,
  // and its part on this line of the file.
  HeadingText whole_piece_;
  HeadingText line_piece_;

  std::string title_raw_;
  std::string heading_raw_;
  RawText entry_;
  RawText source_line_;
  RawText life_line_;
  std::vector<RawText> entries_;
  std::vector<RawText> residence_;
  std::vector<RawText> documents_;
  std::vector<RawText> life_lines_;
  std::unordered_set<std::string> linked_;
  std::size_t links_held_ = 0;
};

}  // namespace kinlist
