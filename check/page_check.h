#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "pages/labels.h"
#include "pages/page_scan.h"

namespace kinlist {

// A line taken after the parents heading, as the run read it, and the line
// of the file it stands on.
struct CapturedLine {
  int line = 0;
  std::string text;

  bool operator==(const CapturedLine&) const = default;
};

// The three headings a run looks for, in the order of PageFacts' arrays.
enum HeadingIndex { parents_heading_index, residence_heading_index, documents_heading_index };

// What the check of the chart, and of the labels, needs to know of a page.
struct PageFacts {
  bool read = false;  // false when a run has no copy of it to read
  PageScanResult result;
  std::vector<CapturedLine> captured;  // the captured lines 1 to 4, in order
  // False when a run does not read the page's lines as its writer wrote
  // them (a page in UTF-16, line ends a run does not take for ones, the
  // page's headings on one long line): a finding of the page says so, and
  // what the run reads of its lines and links is no guide to their faults.
  bool lines_as_written = true;
  // True when a finding of the page already tells why its parents' lines
  // are not the ones meant.
  bool parents_explained = false;
  // Whether the lines read hold each heading as a run looks for it, "<b>"
  // and the label as it is set, and as it would be without the blanks at
  // the label's ends.
  std::array<bool, 3> holds_heading{};
  std::array<bool, 3> holds_heading_without_blanks{};
};

// Reads one page as the run's page scan reads it, line by line, and tells
// what in it the writer probably did not mean: headings that are not read
// as headings, a capture that starts at an unexpected heading or takes the
// wrong lines, sections that stay open or count lines that show nothing,
// rules that do not close them, lines that a run does not split where
// their writer did. The headings are those of `labels`.
class PageCheck {
 public:
  PageCheck(std::string file, const LabelSet& labels);

  // Takes the next line as the run reads it: at most 261 bytes, without
  // its line end. `cut` tells that the line ended because 261 bytes had
  // been taken, so the next line goes on with the same line of the file.
  // Returns false once the page is read no further (its end marker).
  bool take_line(std::string_view line, bool cut);

  // Called once after the last line the run reads.
  void finish();

  const PageFacts& facts() const { return facts_; }
  const std::vector<Finding>& findings() const { return findings_; }
  // The line of the file the next line read belongs to.
  int line_number() const { return line_number_; }

 private:
  // The kinds of line finding, each shown at most `shown_per_kind` times.
  enum LineKind { near_miss_heading, loose_rule, long_captured_line, empty_info_line, line_kinds };
  static constexpr int shown_per_kind = 10;

  void add(int line, std::string text);
  void add_line_finding(LineKind kind, int line, std::string text);
  void look_for_near_misses(std::string_view line, const PageScanLine& explained,
                            std::int32_t captured_before);
  void look_for_loose_rule(std::string_view line, const PageScanLine& explained);
  void look_for_link_on_heading(std::string_view line);
  void look_for_heading_in_section(std::string_view line, const PageScanLine& explained);
  void look_for_empty_info_line(std::string_view line, const PageScanLine& explained);
  void look_for_early_end(std::string_view line);
  void note_headings(std::string_view line, const PageScanLine& explained);
  bool holds_section_behind_heading(std::string_view line) const;
  void take_meant_line(std::string_view piece, bool cut);
  void end_file_line();
  void end_section();
  void report_open_sections();
  void report_joined_parents();
  void explain_capture();
  void report_unshown_findings();
  void report_lines_not_as_written();

  struct EmptySection {
    int heading_line;
    int rule_line;
  };
  // A heading met while an info section is still open, which the section
  // counts as its own line.
  struct HeadingInSection {
    int line = 0;
    std::string label;
    std::int32_t count_before = 0;
  };

  std::string file_;
  LabelSet labels_;
  PageScan scan_;
  PageFacts facts_;
  std::vector<Finding> findings_;
  std::array<int, line_kinds> line_findings_{};
  std::array<int, line_kinds> first_unshown_line_{};
  std::array<std::string, 3> labels_without_blanks_;

  int line_number_ = 1;
  int pieces_of_line_ = 0;  // lines read so far of the file's current line
  std::size_t bytes_of_line_ = 0;
  bool line_captured_ = false;
  bool line_holds_structure_ = false;    // a heading or a rule, in any piece of the line
  bool section_behind_heading_ = false;  // a heading with a rule or heading behind it
  int lone_returns_of_line_ = 0;         // carriage returns that do not end the line
  bool ended_at_marker_ = false;
  bool rule_on_end_line_ = false;
  int last_line_ = 0;
  std::string early_end_word_;  // the word that holds the end marker, when not in "</HTML>"
  std::string early_end_marker_;

  int capture_line_ = 0;  // the heading that started the capture
  std::string capture_heading_;
  std::vector<EmptySection> empty_sections_;
  std::vector<int> missed_parents_headings_;

  int section_line_ = 0;  // the heading that opened the info section still open
  std::string section_label_;
  std::int32_t count_at_section_ = 0;
  bool loose_rule_in_section_ = false;
  HeadingInSection heading_in_section_;

  // The page as its writer split it into lines: read at every carriage
  // return as well, as the editors that end lines with one alone show it;
  // the same scan as the run's up to the first carriage return.
  std::optional<PageScan> meant_scan_;
  std::string meant_line_;
  bool meant_ended_ = false;
  int first_lone_return_line_ = 0;
  int lone_return_lines_ = 0;  // the lines of the file the first such line holds
  std::size_t lone_return_line_bytes_ = 0;
  int lone_return_line_pieces_ = 0;

  bool utf16_ = false;
  // The first line that holds a heading with a rule behind it, or, read in
  // pieces, headings or rules.
  int structure_line_ = 0;
  std::size_t structure_line_bytes_ = 0;
  int structure_line_pieces_ = 0;
};

}  // namespace kinlist
