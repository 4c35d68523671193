#include "check/page_check.h"

#include <optional>

namespace kinlist {
namespace {

constexpr std::string_view heading_tag = "<b>";

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A link, in any letter case.
bool holds_link(std::string_view text) { return holds(upper_case_form(text), "HREF"); }

std::string lines(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " line" : " lines");
}

bool is_letter(char byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

std::string section_name(std::string_view label) { return "the \"" + std::string(label) + "\""; }

// A heading from its "<" to the end of the "</b>" that closes it, when that
// follows within a few bytes of the label; else to the end of the label.
std::string heading_quote(std::string_view line, std::size_t at, std::size_t label_end) {
  const std::string upper = upper_case_form(line.substr(at, label_end - at + 20));
  const std::size_t close = upper.find("</B>", label_end - at);
  const std::size_t end = close == std::string::npos ? label_end : at + close + 4;
  return quoted_text(line.substr(at, end - at));
}

// Where the line holds "<b>" or "<B>", perhaps followed by blanks, and then
// the label in any letter case: a place that a writer meant as the heading.
// The places the scan reads as the heading are not asked about.
struct MissedHeading {
  std::size_t at;
  std::size_t label_end;
};

std::optional<MissedHeading> find_missed_heading(std::string_view line, std::string_view label) {
  if (label.empty()) return std::nullopt;
  const std::string wanted = upper_case_form(label);
  for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    if (line.size() - at < heading_tag.size() || (line[at + 1] != 'b' && line[at + 1] != 'B') ||
        line[at + 2] != '>') {
      continue;
    }
    std::size_t from = at + heading_tag.size();
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
    if (line.size() - from < label.size()) continue;
    if (upper_case_form(line.substr(from, label.size())) == wanted) {
      return MissedHeading{at, from + label.size()};
    }
  }
  return std::nullopt;
}

// The bytes that follow the label at each place the heading stands, when at
// every place they begin with a letter or a hyphen ("-in-law"); else
// nothing.
std::optional<std::string> word_after_heading(std::string_view line, std::string_view label) {
  const std::string heading = std::string(heading_tag) + std::string(label);
  std::optional<std::string> word;
  for (std::size_t at = line.find(heading); at != std::string_view::npos;
       at = line.find(heading, at + 1)) {
    std::size_t end = at + heading.size();
    if (end == line.size() || !(is_letter(line[end]) || line[end] == '-')) return std::nullopt;
    const std::size_t start = end;
    while (end < line.size() && (is_letter(line[end]) || line[end] == '-')) ++end;
    if (!word) word = std::string(line.substr(start, end - start));
  }
  return word;
}

}  // namespace

PageCheck::PageCheck(std::string file, const LabelSet& labels)
    : file_(std::move(file)),
      labels_(labels),
      scan_(labels.parents_label, labels.residence_label, labels.documents_label) {}

void PageCheck::add(int line, std::string text) {
  findings_.push_back({file_, line, Finding::Kind::warning, std::move(text)});
}

// A page of many faulty lines, or of binary bytes, would bury the rest.
void PageCheck::add_line_finding(LineKind kind, int line, std::string text) {
  const int seen = ++line_findings_[kind];
  if (seen <= shown_per_kind) {
    add(line, std::move(text));
  } else if (seen == shown_per_kind + 1) {
    first_unshown_line_[kind] = line;
  }
}

bool PageCheck::take_line(std::string_view line, bool cut) {
  const int number = line_number_;
  last_line_ = number;
  const std::int32_t captured_before = scan_.captured_line_count();
  const PageScanLine explained = scan_.scan_line_explained(line);
  if (explained.end_marker) {
    ended_at_marker_ = true;
    look_for_early_end(line);
    return false;
  }
  if (holds(line, "<")) {
    look_for_near_misses(line, explained, captured_before);
    look_for_loose_rule(line, explained);
  }

  if (explained.was_capturing_parents && explained.rule_marker && captured_before == 0) {
    empty_sections_.push_back({capture_line_, number});
  }
  if (explained.starts_capture) {
    capture_line_ = number;
    capture_heading_ = std::string(line);
  }
  if (explained.captured_as >= 1 && explained.captured_as <= 4) {
    facts_.captured.push_back({number, std::string(line)});
    line_captured_ = true;
  }
  if (explained.opens_info_section && (!explained.was_in_info_section || explained.rule_marker)) {
    section_line_ = number;
    section_label_ =
        explained.residence_heading ? labels_.residence_label : labels_.documents_label;
    count_at_section_ = scan_.result().info_line_count;
  }

  ++pieces_of_line_;
  bytes_of_line_ += line.size();
  if (!cut) end_file_line();
  return true;
}

void PageCheck::look_for_near_misses(std::string_view line, const PageScanLine& explained,
                                     std::int32_t captured_before) {
  struct Heading {
    const std::string& label;
    bool found;
    bool matters;
    bool parents;
  };
  // Once lines have been captured, a later parents heading does nothing,
  // read or not.
  const Heading headings[] = {
      {labels_.parents_label, explained.parents_heading, captured_before == 0, true},
      {labels_.residence_label, explained.residence_heading, true, false},
      {labels_.documents_label, explained.documents_heading, true, false},
  };
  for (const Heading& heading : headings) {
    if (heading.found || !heading.matters) continue;
    const auto missed = find_missed_heading(line, heading.label);
    if (!missed) continue;
    if (heading.parents) missed_parents_headings_.push_back(line_number_);
    add_line_finding(near_miss_heading, line_number_,
                     heading_quote(line, missed->at, missed->label_end) + " is not read as " +
                         section_name(heading.label) + " heading; write \"<b>" + heading.label +
                         "\" exactly: \"<b>\" in lower case, directly followed by the label, "
                         "letter case included");
  }
}

void PageCheck::look_for_loose_rule(std::string_view line, const PageScanLine& explained) {
  if (explained.rule_marker ||
      !(explained.was_capturing_parents || explained.was_in_info_section)) {
    return;
  }
  const std::string upper = upper_case_form(line);
  const std::size_t at = upper.find("<HR");
  if (at == std::string::npos) return;
  const std::size_t close = line.find('>', at);
  const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
  std::string sections;
  if (explained.was_capturing_parents) {
    sections = section_name(labels_.parents_label) + " section opened on line " +
               std::to_string(capture_line_);
  }
  if (explained.was_in_info_section) {
    if (!sections.empty()) sections += " nor ";
    sections +=
        section_name(section_label_) + " section opened on line " + std::to_string(section_line_);
  }
  add_line_finding(loose_rule, line_number_,
                   quoted_text(line.substr(at, end - at)) + " does not close " + sections +
                       ": only \"<HR>\" does, in any letter case but with nothing else inside "
                       "the brackets; write \"<HR>\"");
}

// The end marker anywhere but in the closing tag, as in a web address,
// ends the reading there all the same.
void PageCheck::look_for_early_end(std::string_view line) {
  const std::string upper = upper_case_form(line);
  if (holds(upper, "</HTML")) return;
  const std::size_t at = upper.find("/HTML");
  const std::size_t before = line.substr(0, at).find_last_of(" \"'=(");
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  const std::size_t end = std::min(line.find_first_of(" \"'>)", at), line.size());
  early_end_word_ = std::string(line.substr(start, end - start));
  early_end_marker_ = std::string(line.substr(at, 5));
}

// The end of a line of the file, which the run may have read in pieces.
void PageCheck::end_file_line() {
  if (line_captured_ && pieces_of_line_ > 1) {
    add_line_finding(long_captured_line, line_number_,
                     too_long_line_text(bytes_of_line_) + ", so it reads it as " +
                         std::to_string(pieces_of_line_) + " lines and it takes the place of " +
                         std::to_string(pieces_of_line_) +
                         " of the four parent lines and shifts the lines after it; break it "
                         "into lines of 259 bytes or fewer");
  }
  ++line_number_;
  pieces_of_line_ = 0;
  bytes_of_line_ = 0;
  line_captured_ = false;
}

void PageCheck::finish() {
  if (pieces_of_line_ > 0) end_file_line();
  report_open_sections();
  report_joined_parents();
  explain_capture();
  report_unshown_findings();
  facts_.read = true;
  facts_.result = scan_.result();
}

// The sections still open where the reading of the page ended: at its end,
// at its end marker, or at an end marker that was not meant as one.
void PageCheck::report_open_sections() {
  const std::string end_place = ended_at_marker_
                                    ? "the \"/HTML\" line " + std::to_string(last_line_)
                                    : "the end of the page, line " + std::to_string(last_line_);
  if (!early_end_marker_.empty()) {
    std::string lost;
    if (scan_.in_info_section()) {
      lost = " (" + section_name(section_label_) + " section opened on line " +
             std::to_string(section_line_) + " stops there, counting " +
             lines(scan_.result().info_line_count - count_at_section_) + ")";
    }
    add(last_line_, quoted_text(early_end_word_) + " holds " + quoted_text(early_end_marker_) +
                        ", which a run takes for the end of the page, so no line after this one "
                        "is read" +
                        lost +
                        "; move this line below the lines that matter, or write it "
                        "without " +
                        quoted_text(early_end_marker_));
  } else if (scan_.in_info_section()) {
    const std::int32_t counted = scan_.result().info_line_count - count_at_section_;
    add(section_line_, section_name(section_label_) + " section opened here is still open at " +
                           end_place + ", so its info mark counts " + lines(counted) +
                           " up to there; end the section with a line "
                           "\"<HR>\" where it ends");
  }
  if (scan_.capturing_parents()) {
    add(capture_line_,
        section_name(labels_.parents_label) + " section opened here is still open at " + end_place +
            ", so the " + lines(scan_.captured_line_count()) +
            " up to there are read as the parents' lines (the first four count); end the "
            "section with a line \"<HR>\" after the second parent");
  }
}

// Two parents' links written one to a line: the second is read into the
// first parent, together with the link above it.
void PageCheck::report_joined_parents() {
  const std::vector<CapturedLine>& captured = facts_.captured;
  for (std::size_t second = 1; second < captured.size(); second += 2) {
    const CapturedLine& first = captured[second - 1];
    if (first.line == captured[second].line || !holds_link(first.text) ||
        !holds_link(captured[second].text)) {
      continue;
    }
    const bool first_parent = second == 1;
    add(captured[second].line,
        std::string("this line is read into the ") + (first_parent ? "first" : "second") +
            " parent, together with the link on line " + std::to_string(first.line) +
            ": each parent takes two lines, its link and the line after it, so " +
            (first_parent ? "the second parent is lost" : "this link is not followed") +
            "; put a line \"<BR>\" after each parent's link");
  }
}

// One finding for the line findings of each kind beyond those shown.
void PageCheck::report_unshown_findings() {
  for (int kind = 0; kind < line_kinds; ++kind) {
    const int unshown = line_findings_[static_cast<std::size_t>(kind)] - shown_per_kind;
    if (unshown > 0) {
      add(first_unshown_line_[static_cast<std::size_t>(kind)],
          "this line and " + std::to_string(unshown - 1) +
              " more below it give a warning like the ones above; they are not shown");
    }
  }
}

// Why the capture started where it did, when that is not where it was
// probably meant to.
void PageCheck::explain_capture() {
  if (scan_.captured_line_count() == 0) return;
  for (const EmptySection& empty : empty_sections_) {
    add(empty.heading_line,
        "this \"" + labels_.parents_label + "\" section is closed at once by the rule on line " +
            std::to_string(empty.rule_line) +
            " and takes no line, so the parents are taken from the heading on line " +
            std::to_string(capture_line_) +
            " instead; put the parents' links between this heading and the rule");
  }
  const std::string heading = std::string(heading_tag) + labels_.parents_label;
  const std::size_t at = capture_heading_.find(heading);
  if (at == std::string::npos) return;
  const std::string quote = heading_quote(capture_heading_, at, at + heading.size());
  std::string why;
  // An empty label makes every "<b>" a parents heading; the settings file's
  // check says so.
  const auto word = labels_.parents_label.empty()
                        ? std::nullopt
                        : word_after_heading(capture_heading_, labels_.parents_label);
  if (!missed_parents_headings_.empty() && missed_parents_headings_.front() < capture_line_) {
    why = ", since the heading on line " + std::to_string(missed_parents_headings_.front()) +
          " is not read as the parents heading";
  } else if (!empty_sections_.empty()) {
    why = ", since the section on line " + std::to_string(empty_sections_.front().heading_line) +
          " takes no line";
  } else if (word) {
    why = ": \"" + heading + "\" directly followed by " + quoted_text(*word) + " still counts as " +
          section_name(labels_.parents_label) +
          " heading; if these are not the page's own parents, put the page's own \"" + heading +
          "</b>\" section above this line, or write this heading so that \"<b>\" is not "
          "directly followed by \"" +
          labels_.parents_label + "\" (such as \"<b>her " + labels_.parents_label + *word +
          "</b>\")";
  } else {
    return;
  }
  add(capture_line_, "the parents are taken from " + quote + " here" + why);
}

}  // namespace kinlist
