#include "check/page_check.h"

#include <algorithm>
#include <optional>

#include "check/missed_heading.h"
#include "pages/ascii_letters.h"
#include "pages/text_pieces.h"

namespace kinlist {
namespace {

// A mark of the page format that is a tag, without its ">": where that tag
// begins with more inside it ("<HR SIZE=2>", "<br />").
constexpr std::string_view tag_opening(std::string_view marker) {
  return marker.substr(0, marker.size() - 1);
}

// Whether the end marker stands in a line's upper-case form as the closing
// tag "</HTML>", as it is meant to stand.
bool holds_end_tag(std::string_view upper) {
  for (std::size_t at = upper.find(end_marker); at != std::string_view::npos;
       at = upper.find(end_marker, at + 1)) {
    if (at > 0 && upper[at - 1] == '<') return true;
  }
  return false;
}

// A declaration that a browser reads only at the top of a page, which a
// line holds, and where its tag stands in the line.
struct TopDeclaration {
  const char* read_where;
  std::size_t start = 0;
  std::size_t end = 0;
};

// The page's charset in a <meta> tag, or its document type, in a line's
// upper-case form. Advice never moves such a line down: a browser reads
// the charset only in the first 1,024 bytes of a page, the document type
// only before everything else.
std::optional<TopDeclaration> top_declaration(std::string_view upper) {
  struct Kind {
    std::string_view tag;
    std::string_view holding;
    const char* read_where;
  };
  static constexpr Kind kinds[] = {
      {"<META", "CHARSET", "a browser reads the page's charset only in its first 1,024 bytes"},
      {"<!DOCTYPE", "", "a browser reads the page's document type only at its very start"},
  };
  for (const Kind& kind : kinds) {
    for (std::size_t start = upper.find(kind.tag); start != std::string_view::npos;
         start = upper.find(kind.tag, start + 1)) {
      const std::size_t end = std::min(upper.find('>', start), upper.size());
      if (holds(upper.substr(start, end - start), kind.holding)) {
        return TopDeclaration{kind.read_where, start, end};
      }
    }
  }
  return std::nullopt;
}

// The text that frees the end marker at `at` of the line, "text/html" or
// "/TR/html4/", as the line writes it.
std::string freeing_text(std::string_view line, std::size_t at) {
  const std::size_t media_type = media_type_before_end_marker.size();
  if (at >= media_type &&
      upper_case_form(line.substr(at - media_type, media_type)) == media_type_before_end_marker) {
    return std::string(line.substr(at - media_type, media_type + end_marker.size()));
  }
  const std::size_t before = document_type_before_end_marker.size();
  return std::string(
      line.substr(at - before, before + end_marker.size() + document_type_after_end_marker.size()));
}

// A link, in any letter case.
bool holds_link(std::string_view text) { return holds(upper_case_form(text), "HREF"); }

std::string lines(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " line" : " lines");
}

std::string section_name(std::string_view label) { return "the \"" + std::string(label) + "\""; }

// A heading from its "<" to the end of the "</b>" that closes it, when that
// follows within a few bytes of the label; else to the end of the label.
std::string heading_quote(std::string_view line, std::size_t at, std::size_t label_end) {
  const std::string upper = upper_case_form(line.substr(at, label_end - at + 20));
  const std::size_t close = upper.find("</B>", label_end - at);
  const std::size_t end = close == std::string::npos ? label_end : at + close + 4;
  return quoted_text(line.substr(at, end - at));
}

// The bytes that follow the label at each place the heading stands, when at
// every place they begin with a letter or a hyphen ("-in-law"); else
// nothing.
std::optional<std::string> word_after_heading(std::string_view line, std::string_view label) {
  const std::string heading = std::string(heading_prefix) + std::string(label);
  std::optional<std::string> word;
  for (std::size_t at = line.find(heading); at != std::string_view::npos;
       at = line.find(heading, at + 1)) {
    std::size_t end = at + heading.size();
    if (end == line.size() || !(is_ascii_letter(line[end]) || line[end] == '-')) {
      return std::nullopt;
    }
    const std::size_t start = end;
    while (end < line.size() && (is_ascii_letter(line[end]) || line[end] == '-')) ++end;
    if (!word) word = std::string(line.substr(start, end - start));
  }
  return word;
}

// An entity that shows as a blank: "&nbsp;", "&#160;", "&#xA0;", in any
// letter case.
bool is_blank_entity(std::string_view entity) {
  return equal_ignoring_case(entity, "&nbsp;") || entity == "&#160;" ||
         equal_ignoring_case(entity, "&#xa0;");
}

// Whether a browser shows anything of the line: its tags, blanks and
// non-breaking spaces ("&nbsp;", or the byte of one in windows-1252 or
// UTF-8) show nothing; a picture does. The bytes are read in their
// upper-case form, without making it: the tags' and entities' brackets
// and blanks stand for themselves there, and the lead byte of a UTF-8
// no-break space, C2, is also that of E2.
bool shows_something(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const char byte = line[at];
    if (byte == '<') {
      const std::size_t close = line.find('>', at);
      if (close == std::string_view::npos) break;
      at = close + 1;
    } else if (is_blank(byte) || byte == '\r' || byte == '\xA0') {
      ++at;
    } else if ((byte == '\xC2' || byte == '\xE2') && line.substr(at + 1).starts_with('\xA0')) {
      at += 2;
    } else if (byte == '&') {
      const std::size_t end = line.find(';', at);
      if (end == std::string_view::npos || !is_blank_entity(line.substr(at, end + 1 - at))) {
        return true;
      }
      at = end + 1;
    } else {
      return true;
    }
  }
  return find_in_upper_case_form(line, "<IMG") != std::string_view::npos;
}

// A page saved in UTF-16, as its first line shows it: the byte order mark
// of either byte order, or ASCII with a zero byte before or after every
// character.
bool looks_like_utf16(std::string_view first_line) {
  if (first_line.starts_with("\xFF\xFE") || first_line.starts_with("\xFE\xFF")) return true;
  constexpr std::size_t pairs = 4;
  if (first_line.size() < 2 * pairs) return false;
  for (const std::size_t zero : {0u, 1u}) {
    bool all = true;
    for (std::size_t pair = 0; pair < pairs && all; ++pair) {
      const char other = first_line[2 * pair + 1 - zero];
      all = first_line[2 * pair + zero] == '\0' && other >= ' ' && other < 127;
    }
    if (all) return true;
  }
  return false;
}

// "an info mark of 3 lines and two parents", what a run gives the page.
std::string reading_words(const PageScanResult& result) {
  const std::string mark = result.info_line_count == 0
                               ? "no info mark"
                               : "an info mark of " + lines(result.info_line_count);
  const int parents =
      (result.first_parent_text.empty() ? 0 : 1) + (result.second_parent_text.empty() ? 0 : 1);
  static constexpr const char* parents_words[] = {"no parents", "one parent", "two parents"};
  return mark + " and " + parents_words[parents];
}

}  // namespace

PageCheck::PageCheck(std::string file, const LabelSet& labels)
    : labels_(labels),
      scan_(labels.parents_label, labels.residence_label, labels.documents_label),
      findings_(std::move(file)) {
  for (std::size_t heading = 0; heading < scanned_heading_labels.size(); ++heading) {
    const std::string& label = labels.*scanned_heading_labels[heading];
    labels_without_blanks_[heading] = std::string(trimmed(label));
    label_has_end_blanks_[heading] = labels_without_blanks_[heading] != label;
    headings_[heading] = std::string(heading_prefix) + label;
    headings_without_blanks_[heading] =
        std::string(heading_prefix) + labels_without_blanks_[heading];
  }
  const std::string* in_section[] = {&labels.residence_label, &labels.documents_label,
                                     &labels.parents_label, &labels.married_label,
                                     &labels.children_label};
  for (std::size_t i = 0; i < headings_in_section_.size(); ++i) {
    headings_in_section_[i] = std::string(heading_prefix) + *in_section[i];
  }
}

void PageCheck::PageFindings::add(int line, std::string text) {
  list_.push_back({file_, line, Finding::Kind::warning, std::move(text)});
}

// A page of many faulty lines, or of binary bytes, would bury the rest.
bool PageCheck::PageFindings::count_line_finding(LineKind kind, int line) {
  const int seen = ++seen_of_kind_[kind];
  if (seen == shown_per_kind + 1) first_unshown_line_[kind] = line;
  return seen <= shown_per_kind;
}

void PageCheck::PageFindings::add_unshown_counts() {
  for (int kind = 0; kind < line_kinds; ++kind) {
    const int unshown = seen_of_kind_[static_cast<std::size_t>(kind)] - shown_per_kind;
    if (unshown > 0) {
      add(first_unshown_line_[static_cast<std::size_t>(kind)],
          "this line and " + std::to_string(unshown - 1) +
              " more below it give a warning like the ones above; they are not shown");
    }
  }
}

void PageCheck::PageFindings::replace_all_with(int line, std::string text) {
  list_ = {{file_, line, Finding::Kind::warning, std::move(text)}};
}

bool PageCheck::take_line(std::string_view line, bool cut) {
  end_.last_line = file_line_.shape.number;
  if (file_line_.shape.number == 1 && file_line_.shape.pieces == 0) utf16_ = looks_like_utf16(line);
  lone_returns_.take_piece(scan_, line, cut);
  const std::int32_t captured_before = scan_.captured_line_count();
  const PageScanLine scanned = scan_.scan_line_explained(line);
  note_headings(line, scanned);
  note_piece(line, scanned);
  if (scanned.end_marker) {
    end_.at_end_marker = true;
    end_.rule_on_end_line = holds(upper_case_form(line), rule_marker);
    note_unmeant_end(line);
    end_file_line();
    return false;
  }
  look_for_line_faults(line, scanned, captured_before);
  if (scanned.was_in_info_section && scanned.rule_marker) end_section();
  follow_capture(line, scanned, captured_before);
  follow_info_section(scanned);
  if (cut) {
    file_line_.earlier_pieces += line;
  } else {
    end_file_line();
  }
  return true;
}

// What the piece adds to the line of the file it belongs to.
void PageCheck::note_piece(std::string_view line, const PageScanLine& scanned) {
  file_line_.holds_structure = file_line_.holds_structure || scanned.rule_marker ||
                               scanned.parents_heading || scanned.residence_heading ||
                               scanned.documents_heading;
  file_line_.section_behind_heading =
      file_line_.section_behind_heading || holds_section_behind_heading(line);
  if (holds(line, "\r")) {
    file_line_.lone_returns += static_cast<int>(std::count(line.begin(), line.end(), '\r'));
  }
  ++file_line_.shape.pieces;
  file_line_.shape.bytes += line.size();
}

void PageCheck::look_for_line_faults(std::string_view line, const PageScanLine& scanned,
                                     std::int32_t captured_before) {
  if (holds(line, "<")) {
    look_for_near_misses(line, scanned, captured_before);
    look_for_loose_rule(line, scanned);
    look_for_heading_in_section(line, scanned);
  }
  look_for_empty_info_line(line, scanned);
}

void PageCheck::follow_capture(std::string_view line, const PageScanLine& scanned,
                               std::int32_t captured_before) {
  const int number = file_line_.shape.number;
  if (scanned.was_capturing_parents && scanned.rule_marker && captured_before == 0) {
    capture_.empty_sections.push_back({capture_.heading_line, number});
  }
  if (scanned.starts_capture) {
    capture_.heading_line = number;
    capture_.heading_line_text = std::string(line);
    look_for_link_on_heading(line);
  }
  if (scanned.captured_as >= 1 && scanned.captured_as <= 4) {
    facts_.captured.push_back({number, std::string(line)});
    file_line_.captured = true;
  }
}

void PageCheck::follow_info_section(const PageScanLine& scanned) {
  if (scanned.opens_info_section && (!scanned.was_in_info_section || scanned.rule_marker)) {
    section_.heading_line = file_line_.shape.number;
    section_.label = scanned.residence_heading ? labels_.residence_label : labels_.documents_label;
    section_.count_at_heading = scan_.result().info_line_count;
    section_.loose_rule = false;
  }
}

// A heading with its section's rule, or the next heading, behind it on the
// same line: the section opens after the line, and the rule does not end
// it.
bool PageCheck::holds_section_behind_heading(std::string_view line) const {
  if (!holds(line, heading_prefix)) return false;
  for (std::size_t heading = 0; heading < scanned_heading_labels.size(); ++heading) {
    if ((labels_.*scanned_heading_labels[heading]).empty()) continue;
    const std::size_t at = line.find(headings_[heading]);
    if (at == std::string_view::npos) continue;
    const std::string_view behind = line.substr(at + headings_[heading].size());
    if (find_in_upper_case_form(behind, rule_marker) != std::string_view::npos) return true;
    for (std::size_t other = 0; other < scanned_heading_labels.size(); ++other) {
      if (!(labels_.*scanned_heading_labels[other]).empty() && holds(behind, headings_[other])) {
        return true;
      }
    }
  }
  return false;
}

void PageCheck::note_headings(std::string_view line, const PageScanLine& scanned) {
  const bool found[] = {scanned.parents_heading, scanned.residence_heading,
                        scanned.documents_heading};
  for (std::size_t heading = 0; heading < scanned_heading_labels.size(); ++heading) {
    facts_.holds_heading[heading] = facts_.holds_heading[heading] || found[heading];
    const std::string& without = labels_without_blanks_[heading];
    if (!label_has_end_blanks_[heading]) {
      facts_.holds_heading_without_blanks[heading] = facts_.holds_heading[heading];
    } else if (!without.empty() && !facts_.holds_heading_without_blanks[heading]) {
      facts_.holds_heading_without_blanks[heading] = holds(line, headings_without_blanks_[heading]);
    }
  }
}

void PageCheck::look_for_near_misses(std::string_view line, const PageScanLine& scanned,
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
      {labels_.parents_label, scanned.parents_heading, captured_before == 0, true},
      {labels_.residence_label, scanned.residence_heading, true, false},
      {labels_.documents_label, scanned.documents_heading, true, false},
  };
  for (const Heading& heading : headings) {
    if (heading.found || !heading.matters) continue;
    const auto missed = find_missed_heading(line, heading.label);
    if (!missed) continue;
    if (heading.parents) capture_.missed_heading_lines.push_back(file_line_.shape.number);
    findings_.add_line_finding(near_miss_heading, file_line_.shape.number, [&] {
      return quoted_text(missed->written) + " is not read as " + section_name(heading.label) +
             " heading; write it as " + quoted_text(missed->advised) + ": " +
             quoted_text(heading_prefix) +
             " in lower case, directly followed by the label, letter case included";
    });
  }
}

void PageCheck::look_for_loose_rule(std::string_view line, const PageScanLine& scanned) {
  if (scanned.rule_marker || !(scanned.was_capturing_parents || scanned.was_in_info_section)) {
    return;
  }
  const std::size_t at = find_in_upper_case_form(line, tag_opening(rule_marker));
  if (at == std::string_view::npos) return;
  const std::size_t close = line.find('>', at);
  const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
  std::string sections;
  if (scanned.was_capturing_parents) {
    sections = section_name(labels_.parents_label) + " section opened on line " +
               std::to_string(capture_.heading_line);
  }
  if (scanned.was_in_info_section) {
    if (!sections.empty()) sections += " nor ";
    sections += section_name(section_.label) + " section opened on line " +
                std::to_string(section_.heading_line);
    section_.loose_rule = true;
  }
  findings_.add_line_finding(loose_rule, file_line_.shape.number, [&] {
    return quoted_text(line.substr(at, end - at)) + " does not close " + sections + ": only " +
           quoted_text(rule_marker) +
           " does, in any letter case but with nothing else inside the brackets; "
           "write " +
           quoted_text(rule_marker);
  });
}

// The parents are taken from the line after their heading on, so a link
// behind the heading is lost, and with it the order of the lines below.
void PageCheck::look_for_link_on_heading(std::string_view line) {
  const std::size_t heading = line.find(std::string(heading_prefix) + labels_.parents_label);
  if (heading == std::string_view::npos) return;
  const std::size_t behind = heading + heading_prefix.size() + labels_.parents_label.size();
  const std::size_t href = upper_case_form(line.substr(behind)).find("HREF");
  if (href == std::string::npos) return;
  const std::size_t open = line.rfind('<', behind + href);
  const std::size_t start = open == std::string_view::npos || open < behind ? behind + href : open;
  const std::size_t close = line.find('>', behind + href);
  const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
  facts_.parents_explained = true;
  findings_.add(file_line_.shape.number,
                "this line holds the link " + quoted_text(line.substr(start, end - start)) +
                    " behind the heading, but a run takes the parents' lines from the line "
                    "after the heading on, so it does not read this link, and each parent's "
                    "lines move up a place; move the link to a line of its own right below "
                    "the heading");
}

// A heading of another section, or of the other info section, met while an
// info section is still open: its line is counted in the info mark, and the
// lines after it too up to the next rule.
void PageCheck::look_for_heading_in_section(std::string_view line, const PageScanLine& scanned) {
  if (!scanned.was_in_info_section || scanned.rule_marker || !scanned.counted ||
      section_.heading_inside.line != 0) {
    return;
  }
  const std::string* headings[] = {&labels_.residence_label, &labels_.documents_label,
                                   &labels_.parents_label, &labels_.married_label,
                                   &labels_.children_label};
  for (std::size_t i = 0; i < std::size(headings); ++i) {
    const std::string& label = *headings[i];
    if (label.empty()) continue;
    if (holds(line, headings_in_section_[i]) || find_missed_heading(line, label)) {
      section_.heading_inside = {file_line_.shape.number, label,
                                 scan_.result().info_line_count - 1};
      return;
    }
  }
}

void PageCheck::look_for_empty_info_line(std::string_view line, const PageScanLine& scanned) {
  if (!scanned.counted || shows_something(line) ||
      find_in_upper_case_form(line, tag_opening(rule_marker)) != std::string_view::npos) {
    return;
  }
  findings_.add_line_finding(empty_info_line, file_line_.shape.number, [&] {
    const bool holds_break =
        find_in_upper_case_form(line, tag_opening(lone_break)) != std::string_view::npos;
    const bool holds_tags = holds(line, "<");
    const bool empty = line.find_first_not_of(" \t\r") == std::string_view::npos;
    return std::string(empty ? "this line is empty" : "this line shows no text") +
           ", but it is counted in the info mark as a line of " + section_name(section_.label) +
           " section opened on line " + std::to_string(section_.heading_line) +
           ": of the lines without text only one that is exactly " + quoted_text(lone_break) +
           " is left out; " +
           (holds_break  ? "write it as " + quoted_text(lone_break)
            : holds_tags ? "remove it, or move its tags to the end of the line above"
                         : "remove it");
  });
}

// The info section still open ends: at a rule, or where the reading of the
// page ends.
void PageCheck::end_section() {
  const HeadingInSection heading = section_.heading_inside;
  section_.heading_inside = {};
  if (heading.line == 0 || section_.loose_rule) return;
  const bool info_heading =
      heading.label == labels_.residence_label || heading.label == labels_.documents_label;
  const std::int32_t after = scan_.result().info_line_count - heading.count_before - 1;
  findings_.add(heading.line,
                section_name(section_.label) + " section opened on line " +
                    std::to_string(section_.heading_line) + " is still open at this \"" +
                    heading.label + "\" heading, so its info mark counts " +
                    (info_heading || after == 0
                         ? std::string("this heading as one of its lines")
                         : "this heading and the " + lines(after) + " after it as its own") +
                    "; end the section with a line " + quoted_text(rule_marker) +
                    " above this heading");
}

// The end marker anywhere but in the closing tag, as in a web address,
// ends the reading there all the same.
void PageCheck::note_unmeant_end(std::string_view piece) {
  const std::string upper = upper_case_form(piece);
  if (holds_end_tag(upper)) return;
  const std::size_t at = end_marker_position(piece);
  const std::size_t before = piece.substr(0, at).find_last_of(" \"'=(");
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  const std::size_t end = std::min(piece.find_first_of(" \"'>)", at), piece.size());
  const std::string word(piece.substr(start, end - start));
  const std::string marker(piece.substr(at, end_marker.size()));
  // What the run has read of the file's line, in which a declaration or
  // the text that frees the marker may stand in an earlier piece.
  const std::string line = file_line_.earlier_pieces + std::string(piece);
  const std::size_t in_line = file_line_.earlier_pieces.size() + at;
  const std::optional<TopDeclaration> declaration = top_declaration(upper_case_form(line));
  end_.unmeant_marker_word = word;
  end_.unmeant_marker = marker;
  if (!end_marker_ends_page(line, in_line)) {
    const std::string whole = freeing_text(line, in_line);
    end_.unmeant_marker_why = ": a run reads this line in pieces of " +
                              std::to_string(line_bytes_read) + " bytes, and one begins with " +
                              quoted_text(marker) + ", cut off from " + quoted_text(whole);
    end_.unmeant_marker_advice =
        "put the tag that holds " + quoted_text(whole) + " on a line of its own";
  } else if (!declaration) {
    end_.unmeant_marker_advice =
        "move this line below the lines that matter, or write it without " + quoted_text(marker);
  } else {
    const bool inside = in_line > declaration->start && in_line < declaration->end;
    end_.unmeant_marker_advice =
        "leave this line where it stands, since " + std::string(declaration->read_where) +
        ", and " +
        (inside ? "write " + quoted_text(word) + " without " + quoted_text(marker)
                : "move " + quoted_text(word) +
                      " to a line of its own below the lines that matter, or write it without " +
                      quoted_text(marker));
  }
}

void PageCheck::LoneReturns::take_piece(const PageScan& run_scan, std::string_view piece,
                                        bool cut) {
  if (!scan_as_written && holds(piece, "\r")) scan_as_written = run_scan;
  if (!scan_as_written || end_marker_read) return;
  for (std::size_t at = 0;;) {
    const std::size_t carriage_return = piece.find('\r', at);
    if (carriage_return == std::string_view::npos) {
      written_line.append(piece.substr(at));
      break;
    }
    written_line.append(piece.substr(at, carriage_return - at));
    take_written_line(written_line);
    written_line.clear();
    at = carriage_return + 1;
  }
  while (written_line.size() >= line_bytes_read) {
    take_written_line(std::string_view(written_line).substr(0, line_bytes_read));
    written_line.erase(0, line_bytes_read);
  }
  if (!cut) {
    take_written_line(written_line);
    written_line.clear();
  }
}

void PageCheck::LoneReturns::take_written_line(std::string_view line) {
  if (!end_marker_read && !scan_as_written->scan_line(line)) end_marker_read = true;
}

void PageCheck::LoneReturns::finish() {
  if (scan_as_written && !end_marker_read && !written_line.empty()) {
    take_written_line(written_line);
    written_line.clear();
  }
}

// The end of a line of the file, which the run may have read in pieces.
void PageCheck::end_file_line() {
  const LineShape& shape = file_line_.shape;
  if (file_line_.lone_returns > 0 && lone_returns_.first_line.number == 0) {
    lone_returns_.first_line = shape;
    lone_returns_.written_lines = file_line_.lone_returns + 1;
  }
  const bool structure =
      (file_line_.holds_structure && shape.pieces > 1) || file_line_.section_behind_heading;
  if (structure && file_line_.lone_returns == 0 && structure_line_.number == 0) {
    structure_line_ = shape;
  }
  if (file_line_.captured && shape.pieces > 1 && !file_line_.holds_structure &&
      file_line_.lone_returns == 0) {
    findings_.add_line_finding(long_captured_line, shape.number, [&] {
      return too_long_line_text(shape.bytes) + ", so it reads it as " +
             std::to_string(shape.pieces) + " lines and it takes the place of " +
             std::to_string(shape.pieces) +
             " of the four parent lines and shifts the lines after it; break it into lines of " +
             std::to_string(longest_whole_line) + " bytes or fewer";
    });
  }
  const int next_line = shape.number + 1;
  file_line_ = {};
  file_line_.shape.number = next_line;
}

void PageCheck::finish() {
  if (file_line_.shape.pieces > 0) end_file_line();
  lone_returns_.finish();
  if (scan_.in_info_section()) end_section();
  report_open_sections();
  report_joined_parents();
  explain_capture();
  findings_.add_unshown_counts();
  report_lines_not_as_written();
  facts_.read = true;
  facts_.result = scan_.result();
}

// The sections still open where the reading of the page ended: at its end,
// at its end marker, or at an end marker that was not meant as one. A rule
// on the end marker's line, as in "<HR></BODY></HTML>", closes them as
// meant: the line takes no part in the count either way.
void PageCheck::report_open_sections() {
  if (!end_.unmeant_marker.empty()) {
    report_unmeant_end();
    return;
  }
  if (end_.rule_on_end_line) return;
  const std::string end_place =
      end_.at_end_marker
          ? "the " + quoted_text(end_marker) + " line " + std::to_string(end_.last_line)
          : "the end of the page, line " + std::to_string(end_.last_line);
  if (scan_.in_info_section()) {
    const std::int32_t counted = scan_.result().info_line_count - section_.count_at_heading;
    findings_.add(section_.heading_line, section_name(section_.label) +
                                             " section opened here is still open at " + end_place +
                                             ", so its info mark counts " + lines(counted) +
                                             " up to there; end the section with a line " +
                                             quoted_text(rule_marker) + " where it ends");
  }
  if (scan_.capturing_parents()) {
    findings_.add(capture_.heading_line,
                  section_name(labels_.parents_label) + " section opened here is still open at " +
                      end_place + ", so the " + lines(scan_.captured_line_count()) +
                      " up to there are read as the parents' lines (the first four count); end "
                      "the section with a line " +
                      quoted_text(rule_marker) + " after the second parent");
  }
}

void PageCheck::report_unmeant_end() {
  std::string lost;
  if (scan_.in_info_section()) {
    lost = " (" + section_name(section_.label) + " section opened on line " +
           std::to_string(section_.heading_line) + " stops there, counting " +
           lines(scan_.result().info_line_count - section_.count_at_heading) + ")";
  }
  findings_.add(
      end_.last_line,
      quoted_text(end_.unmeant_marker_word) + " holds " + quoted_text(end_.unmeant_marker) +
          ", which a run takes for the end of the page" + end_.unmeant_marker_why +
          ", so no line after this one is read" + lost + "; " + end_.unmeant_marker_advice);
}

// Two parents' links written one to a line: the second is read into the
// first parent, together with the link above it.
void PageCheck::report_joined_parents() {
  if (facts_.parents_explained) return;
  const std::vector<CapturedLine>& captured = facts_.captured;
  for (std::size_t second = 1; second < captured.size(); second += 2) {
    const CapturedLine& first = captured[second - 1];
    if (first.line == captured[second].line || !holds_link(first.text) ||
        !holds_link(captured[second].text)) {
      continue;
    }
    const bool first_parent = second == 1;
    findings_.add(captured[second].line,
                  std::string("this line is read into the ") + (first_parent ? "first" : "second") +
                      " parent, together with the link on line " + std::to_string(first.line) +
                      ": each parent takes two lines, its link and the line after it, so " +
                      (first_parent ? "the second parent is lost" : "this link is not followed") +
                      "; put a line " + quoted_text(lone_break) + " after each parent's link");
  }
}

// A page whose lines a run does not read as its writer wrote them gets
// that one finding: what the run makes of its lines would name the wrong
// ones.
void PageCheck::report_lines_not_as_written() {
  if (utf16_) {
    findings_.replace_all_with(
        0,
        "this page is saved in UTF-16 (which Windows Notepad calls \"Unicode\"), two bytes to "
        "every letter, so a run finds none of its headings, rules and links, and the page gets "
        "no info mark and no parents; save it as UTF-8");
  } else if (lone_returns_.first_line.number > 0 &&
             lone_returns_.scan_as_written->result() != scan_.result()) {
    findings_.replace_all_with(lone_returns_.first_line.number, lone_returns_text());
  } else if (structure_line_.number > 0) {
    findings_.replace_all_with(structure_line_.number, structure_line_text());
  } else {
    return;
  }
  facts_.lines_as_written = false;
  facts_.parents_explained = true;
}

std::string PageCheck::lone_returns_text() const {
  const LineShape& line = lone_returns_.first_line;
  return "this line holds " + std::to_string(lone_returns_.written_lines - 1) +
         " carriage returns that do not end it, the line ends of old Mac programs: a run ends a "
         "line only at a line feed, so it reads these " +
         std::to_string(lone_returns_.written_lines) + " lines as one line of " +
         std::to_string(line.bytes) + " bytes" +
         (line.pieces > 1 ? ", read in " + std::to_string(line.pieces) + " pieces of " +
                                std::to_string(line_bytes_read) + " bytes,"
                          : std::string()) +
         " and the page gets " + reading_words(scan_.result()) +
         ", where its lines as written give " +
         reading_words(lone_returns_.scan_as_written->result()) +
         "; save the page with line feeds, or carriage returns and line feeds, as its line ends";
}

std::string PageCheck::structure_line_text() const {
  const std::string why =
      structure_line_.pieces > 1
          ? too_long_line_text(structure_line_.bytes) +
                ", and it holds headings or rules: a run reads it in " +
                std::to_string(structure_line_.pieces) + " pieces of " +
                std::to_string(line_bytes_read) +
                " bytes, each taken as a line of its own, and finds a heading or a rule only "
                "where a piece holds it whole"
          : "this line holds a heading and, behind it, a rule or another heading: a run takes a "
            "section's lines from the line after its heading on, up to the next line that "
            "holds " +
                quoted_text(rule_marker);
  return why +
         ", so the page's sections and parents are not read as written; put each heading, each "
         "parent's link, each " +
         quoted_text(lone_break) + " and each " + quoted_text(rule_marker) +
         " on a line of its own";
}

// Why the capture started where it did, when that is not where it was
// probably meant to.
void PageCheck::explain_capture() {
  if (scan_.captured_line_count() == 0) return;
  for (const EmptyParentsSection& empty : capture_.empty_sections) {
    findings_.add(empty.heading_line,
                  "this \"" + labels_.parents_label +
                      "\" section is closed at once by the rule on line " +
                      std::to_string(empty.rule_line) +
                      " and takes no line, so the parents are taken from the heading on line " +
                      std::to_string(capture_.heading_line) +
                      " instead; put the parents' links between this heading and the rule");
  }
  const std::string heading = std::string(heading_prefix) + labels_.parents_label;
  const std::size_t at = capture_.heading_line_text.find(heading);
  if (at == std::string::npos) return;
  const std::string quote = heading_quote(capture_.heading_line_text, at, at + heading.size());
  std::string why;
  // An empty label makes every "<b>" a parents heading; the settings file's
  // check says so.
  const auto word = labels_.parents_label.empty()
                        ? std::nullopt
                        : word_after_heading(capture_.heading_line_text, labels_.parents_label);
  if (!capture_.missed_heading_lines.empty() &&
      capture_.missed_heading_lines.front() < capture_.heading_line) {
    why = ", since the heading on line " + std::to_string(capture_.missed_heading_lines.front()) +
          " is not read as the parents heading";
  } else if (!capture_.empty_sections.empty()) {
    why = ", since the section on line " +
          std::to_string(capture_.empty_sections.front().heading_line) + " takes no line";
  } else if (word) {
    why = ": \"" + heading + "\" directly followed by " + quoted_text(*word) + " still counts as " +
          section_name(labels_.parents_label) +
          " heading; if these are not the page's own parents, put the page's own \"" + heading +
          "</b>\" section above this line, or write this heading so that " +
          quoted_text(heading_prefix) + " is not directly followed by \"" + labels_.parents_label +
          "\" (such as \"" + std::string(heading_prefix) + "her " + labels_.parents_label + *word +
          "</b>\")";
  } else {
    return;
  }
  findings_.add(capture_.heading_line, "the parents are taken from " + quote + " here" + why);
}

}  // namespace kinlist
