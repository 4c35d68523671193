#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "pages/labels.h"
#include "pages/text_encoding.h"
#include "people/markup_reader.h"
#include "people/page_reading.h"

namespace kinlist {

// The section labels of the settings (parents, "married with", children,
// residence and documents) as the reader compares them: shown, in lower
// case.
struct FoldedLabels {
  explicit FoldedLabels(const LabelSet& labels);
  std::string parents, married, children, residence, documents;
  std::size_t longest = 0;
};

// For each piece of a line between two line breaks (<BR>, <P>, <HR> and the
// like, see breaks_line()), the section it opens: the one whose label is
// the text it shows, in any letter case and whatever markup stands around
// it (the page's title aside); Section::none for any other piece. Into
// `pieces`, with `text` as room to work in, for a reader of many lines.
void heading_pieces(std::string_view line, const FoldedLabels& labels, std::vector<Section>& pieces,
                    std::string& text);

// The text in lower case: ASCII letters, and the Latin-1 capitals of UTF-8.
std::string folded_text(std::string_view utf8);

// Reads one page, fed line by line. Lines arrive whole, without their line
// end: the run joins the 261-byte pieces of its line reader before it feeds
// them. The page is read as a browser shows it, to its end: the index's end
// marker "/HTML" and its 261-byte pieces do not apply here.
class PageReader {
 public:
  PageReader(const FoldedLabels& labels, std::string page_name);

  void read_line(std::string_view line);

  // What the page says, its texts decoded by the page's <meta charset>, else
  // as UTF-8 where all of them are valid UTF-8, else as windows-1252.
  PageReading finish();

 private:
  struct RawLine {
    std::string bytes;
    std::int32_t line = 0;
    std::vector<std::string> addresses;
  };
  struct RawEntry {
    Section section = Section::none;
    std::int32_t line = 0;
    bool shows = false;  // it shows some text
    std::string bytes;   // with \x01 and \x02 around the text of each link
    std::vector<std::string> files;
  };

  void on_text(std::string_view text);
  void on_tag(const MarkupTag& tag);
  void end_entry();
  void end_source_line();
  void end_life_line();
  void open_section(Section section);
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
  std::vector<Section> pieces_;   // the sections that the pieces of this line open
  std::string piece_text_;        // room for the pieces' texts
  std::size_t piece_ = 0;         // the piece being read
  bool piece_opened_ = false;     // its section has been opened
  bool in_heading_text_ = false;  // the heading's own text is being passed over
  bool in_head_part_ = true;      // before the first rule or section
  bool in_title_ = false;
  bool title_done_ = false;
  bool in_heading_ = false;
  bool heading_done_ = false;
  bool in_link_ = false;

  std::string title_raw_;
  std::string heading_raw_;
  RawEntry entry_;
  RawLine source_line_;
  RawLine life_line_;
  std::vector<RawEntry> entries_;
  std::vector<RawLine> residence_;
  std::vector<RawLine> documents_;
  std::vector<RawLine> life_lines_;
  std::unordered_set<std::string> linked_;
  std::size_t links_held_ = 0;
};

}  // namespace kinlist
