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
  const std::vector<Finding>& findings() const { return findings_.list(); }
  // The line of the file the next line read belongs to.
  int line_number() const { return file_line_.shape.number; }

 private:
  // The kinds of line finding, each shown at most `shown_per_kind` times.
  enum LineKind { near_miss_heading, loose_rule, long_captured_line, empty_info_line, line_kinds };
  static constexpr int shown_per_kind = 10;

  // The page's findings, in the order they are found; of the line findings
  // of each kind only the first `shown_per_kind`, and one that counts the
  // rest.
  class PageFindings {
   public:
    explicit PageFindings(std::string file) : file_(std::move(file)) {}
    void add(int line, std::string text);
    // A line finding, its text made by `text()` only where it is shown.
    template <typename Text>
    void add_line_finding(LineKind kind, int line, Text&& text) {
      if (count_line_finding(kind, line)) add(line, text());
    }
    // One finding for the line findings of each kind beyond those shown.
    void add_unshown_counts();
    // Replaces every finding of the page with this one.
    void replace_all_with(int line, std::string text);
    const std::vector<Finding>& list() const { return list_; }

   private:
    // Counts one more finding of the kind; whether it is shown.
    bool count_line_finding(LineKind kind, int line);

    std::string file_;
    std::vector<Finding> list_;
    std::array<int, line_kinds> seen_of_kind_{};
    std::array<int, line_kinds> first_unshown_line_{};
  };

  // A line of the file as the run read it: where it stands, its length
  // without its line end, and how many pieces of at most 261 bytes the run
  // read it in.
  struct LineShape {
    int number = 0;
    std::size_t bytes = 0;
    int pieces = 0;
  };

  // The line of the file the run is reading, piece by piece.
  struct LineInPieces {
    LineShape shape{1, 0, 0};             // the pieces read so far
    bool captured = false;                // a piece of it taken as a parents' line
    bool holds_structure = false;         // a heading or a rule, in any piece
    bool section_behind_heading = false;  // a heading with a rule or heading behind it
    int lone_returns = 0;                 // carriage returns that do not end the line
    std::string earlier_pieces;           // the line's pieces before the one read last
  };

  // Where the reading of the page ended.
  struct ReadingEnd {
    int last_line = 0;
    bool at_end_marker = false;
    bool rule_on_end_line = false;
    // An end marker that does not stand in "</HTML>", as in a web address:
    // the word that holds it, the marker as it is written there, why a run
    // takes it for the end where that is not plain, and how to put it right.
    std::string unmeant_marker_word;
    std::string unmeant_marker;
    std::string unmeant_marker_why;
    std::string unmeant_marker_advice;
  };

  // A parents section closed by a rule before it took a line.
  struct EmptyParentsSection {
    int heading_line;
    int rule_line;
  };

  // The capture of the parents' lines: where it started, and what came
  // before it that the writer may have meant as the parents heading.
  struct Capture {
    int heading_line = 0;
    std::string heading_line_text;
    std::vector<EmptyParentsSection> empty_sections;
    std::vector<int> missed_heading_lines;  // parents headings not written as a run reads them
  };

  // A heading met while an info section is still open, which the section
  // counts as its own line.
  struct HeadingInSection {
    int line = 0;
    std::string label;
    std::int32_t count_before = 0;
  };

  // The info section still open, from the heading that opened it.
  struct OpenInfoSection {
    int heading_line = 0;
    std::string label;
    std::int32_t count_at_heading = 0;
    bool loose_rule = false;  // a rule it holds that does not close it
    HeadingInSection heading_inside;
  };

  // Carriage returns that do not end a line, as old Mac programs write
  // them: the page is read a second time as its writer's editor splits it
  // into lines, at every carriage return as well, each line in the run's
  // pieces; up to the first carriage return that reading is the run's.
  struct LoneReturns {
    // Takes a piece as the run read it, from the first that holds a
    // carriage return on; `run_scan` is the run's scan before the piece.
    void take_piece(const PageScan& run_scan, std::string_view piece, bool cut);
    void take_written_line(std::string_view line);
    // Reads the writer's last line, when it did not end.
    void finish();

    std::optional<PageScan> scan_as_written;
    std::string written_line;  // the writer's line read so far
    bool end_marker_read = false;
    LineShape first_line;   // the first line of the file that holds some
    int written_lines = 0;  // the writer's lines that first line holds
  };

  void look_for_line_faults(std::string_view line, const PageScanLine& scanned,
                            std::int32_t captured_before);
  void look_for_near_misses(std::string_view line, const PageScanLine& scanned,
                            std::int32_t captured_before);
  void look_for_loose_rule(std::string_view line, const PageScanLine& scanned);
  void look_for_link_on_heading(std::string_view line);
  void look_for_heading_in_section(std::string_view line, const PageScanLine& scanned);
  void look_for_empty_info_line(std::string_view line, const PageScanLine& scanned);
  void note_unmeant_end(std::string_view piece);
  void note_headings(std::string_view line, const PageScanLine& scanned);
  void note_piece(std::string_view line, const PageScanLine& scanned);
  void follow_capture(std::string_view line, const PageScanLine& scanned,
                      std::int32_t captured_before);
  void follow_info_section(const PageScanLine& scanned);
  bool holds_section_behind_heading(std::string_view line) const;
  void end_file_line();
  void end_section();
  void report_open_sections();
  void report_unmeant_end();
  void report_joined_parents();
  void explain_capture();
  void report_lines_not_as_written();
  std::string lone_returns_text() const;
  std::string structure_line_text() const;

  LabelSet labels_;
  std::array<std::string, 3> labels_without_blanks_;
  std::array<bool, 3> label_has_end_blanks_{};
  // The three headings, "<b>" and the label, and the same without the
  // blanks at the label's ends; the five headings that may stand in an info
  // section, in the order look_for_heading_in_section() takes them.
  std::array<std::string, 3> headings_;
  std::array<std::string, 3> headings_without_blanks_;
  std::array<std::string, 5> headings_in_section_;
  PageScan scan_;
  PageFacts facts_;
  PageFindings findings_;

  LineInPieces file_line_;
  ReadingEnd end_;
  Capture capture_;
  OpenInfoSection section_;
  LoneReturns lone_returns_;
  bool utf16_ = false;
  // The first line that holds a heading with a rule behind it, or, read in
  // pieces, headings or rules.
  LineShape structure_line_;
};

}  // namespace kinlist
