#include "check/settings_check.h"

#include <algorithm>

#include "pages/labels.h"
#include "pages/page_scan.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// "the info label", as the settings file's writer knows it.
std::string label_word(std::size_t label) { return "the " + std::string(label_entry(label).name); }

// "label 3 (the info label)".
std::string label_name(std::size_t label) {
  return "label " + std::to_string(label) + " (" + label_word(label) + ")";
}

// "labels 3 to 9 (the info label, ..., the chart heading)", or one label.
std::string label_range(std::size_t first, std::size_t last) {
  if (first == last) return label_name(first);
  std::string names;
  for (std::size_t label = first; label <= last; ++label) {
    if (!names.empty()) names += ", ";
    names += label_word(label);
  }
  return "labels " + std::to_string(first) + " to " + std::to_string(last) + " (" + names + ")";
}

// The settings file's lines as a run reads them, and the findings about
// them. Label n comes from the nth line read, which is not the nth line of
// the file once a longer line above is read in pieces.
class SettingsReading {
 public:
  explicit SettingsReading(const SettingsFile& settings) : lines_(settings.lines) {
    for (int line = 1; const SettingsLine& read : lines_) {
      file_line_.push_back(line);
      if (!read.cut) ++line;
    }
  }

  void check_long_lines();
  void check_label_lines();
  void check_ignored_lines();
  void check_heading_blanks(const std::array<HeadingUse, 3>& uses);

  std::vector<Finding> take_findings() { return std::move(findings_); }

 private:
  void add(std::size_t index, std::string text) {
    findings_.push_back(
        {settings_file_name, file_line_[index], Finding::Kind::warning, std::move(text)});
  }
  // Where a line read is not the line of the file of its number, the words
  // that say so; else nothing.
  std::string shift(std::size_t index) const;
  void check_carriage_return(std::size_t index, const std::string& shifted);
  void check_empty_heading(std::size_t index, const std::string& shifted);

  // When a long line above is read as more than one, a line sets a later
  // label than its number says, and shortening that line is the remedy.
  static constexpr const char* shorten = "; shorten the long line above first";

  const std::vector<SettingsLine>& lines_;
  std::vector<int> file_line_;  // the line of the file each line read belongs to
  std::vector<Finding> findings_;
};

std::string SettingsReading::shift(std::size_t index) const {
  const auto line = static_cast<std::size_t>(file_line_[index]);
  if (line == index + 1) return {};
  return " (line " + std::to_string(line) + " is read as line " + std::to_string(index + 1) +
         ", as a longer line above is read as more than one)";
}

// A line of the file that a run reads as more than one: its pieces set the
// labels below it.
void SettingsReading::check_long_lines() {
  for (std::size_t first = 0; first < lines_.size();) {
    std::size_t end = first + 1;
    while (end < lines_.size() && lines_[end - 1].cut) ++end;
    const std::size_t pieces = end - first;
    const std::size_t label = first + 1;  // the label this line sets
    if (pieces > 1 && label <= label_count) {
      std::size_t bytes = 0;
      for (std::size_t piece = first; piece < end; ++piece) bytes += lines_[piece].text.size();
      const std::size_t rest_last = std::min(label + pieces - 1, label_count);
      std::string what = "so its rest is ignored";
      if (label < label_count) {
        what = "so its rest becomes " + label_range(label + 1, rest_last);
        if (rest_last < label_count) {
          what += ", and " + label_range(rest_last + 1, label_count) + " each come from " +
                  (pieces == 2 ? "the line above its own" : "a line higher up than meant");
        }
      }
      add(first, too_long_line_text(bytes) + ", " + what + "; shorten it to " +
                     std::to_string(longest_whole_line) + " bytes or fewer");
    }
    first = end;
  }
}

// The lines that set a label: a carriage return inside one, an empty
// heading.
void SettingsReading::check_label_lines() {
  for (std::size_t index = 0; index < lines_.size() && index < label_count; ++index) {
    const std::string shifted = shift(index);
    check_carriage_return(index, shifted);
    check_empty_heading(index, shifted);
  }
}

void SettingsReading::check_carriage_return(std::size_t index, const std::string& shifted) {
  const std::string& text = lines_[index].text;
  if (text.find('\r') == std::string::npos) return;
  add(index, "this line holds a carriage return that does not end it, so " + label_name(index + 1) +
                 " is " + quoted_text(text) + ", carriage return included" + shifted +
                 (shifted.empty() ? "; end every line with a line feed, or with a "
                                    "carriage return and a line feed"
                                  : shorten));
}

void SettingsReading::check_empty_heading(std::size_t index, const std::string& shifted) {
  const std::size_t label = index + 1;
  const LabelRole role = label_entry(label).role;
  if (!lines_[index].text.empty() ||
      (role != LabelRole::parents_heading && role != LabelRole::info_heading)) {
    return;
  }
  add(index, "this line is empty, so " + label_name(label) + " is empty" + shifted +
                 ", and every line holding \"<b>\" " +
                 (role == LabelRole::parents_heading ? "starts the capture of the parents"
                                                     : "opens an info section") +
                 (shifted.empty()
                      ? "; write the heading's word here, such as \"" + default_label(label) + "\""
                      : shorten));
}

// The first line after the last label that is not empty: it and every
// line after it are ignored.
void SettingsReading::check_ignored_lines() {
  for (std::size_t index = label_count; index < lines_.size(); ++index) {
    if (lines_[index].text.empty()) continue;
    const std::string shifted = shift(index);
    add(index, "this line is read after the ninth label and is ignored, as is every line after it" +
                   shifted + ": lines 1 to 9 set the labels and nothing else is read" +
                   (shifted.empty() ? "; remove the lines from here on" : shorten));
    return;
  }
}

std::size_t label_number(std::string LabelSet::*field) {
  for (std::size_t label = 1; label <= label_count; ++label) {
    if (label_entry(label).field == field) return label;
  }
  return 0;
}

void SettingsReading::check_heading_blanks(const std::array<HeadingUse, 3>& uses) {
  for (std::size_t heading = 0; heading < uses.size(); ++heading) {
    const std::size_t label = label_number(scanned_heading_labels[heading]);
    const HeadingUse& use = uses[heading];
    if (label > lines_.size() || use.pages_holding_it > 0 ||
        use.pages_holding_it_without_blanks == 0) {
      continue;
    }
    const std::string& text = lines_[label - 1].text;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const std::size_t last = text.find_last_not_of(" \t");
    const bool before = first > 0;
    const bool after = last + 1 < text.size();
    if (!before && !after) continue;
    const std::string place = before && after ? "begins and ends with blanks"
                              : before        ? "begins with a blank"
                                              : "ends in a blank";
    const std::string pages =
        std::to_string(use.pages_holding_it_without_blanks) +
        (use.pages_holding_it_without_blanks == 1 ? " page holds" : " pages hold");
    add(label - 1,
        "this line " + place + ", so " + label_name(label) + " is " + quoted_text(text) +
            ", blanks included, and no page holds " +
            quoted_text(std::string(heading_prefix) + text) + ", while " + pages + " " +
            quoted_text(std::string(heading_prefix) + text.substr(first, last + 1 - first)) +
            " without them; remove the blanks " +
            (before && after ? "at the ends of this line"
             : before        ? "at the start of this line"
                             : "at the end of this line"));
  }
}

}  // namespace

std::vector<Finding> check_heading_blanks(const SettingsFile& settings,
                                          const std::array<HeadingUse, 3>& uses) {
  if (!settings.exists || !settings.unreadable.empty()) return {};
  SettingsReading reading(settings);
  reading.check_heading_blanks(uses);
  return reading.take_findings();
}

std::vector<Finding> check_settings(const SettingsFile& settings) {
  if (!settings.exists) return {};
  if (!settings.unreadable.empty()) {
    return {{settings_file_name, 0, Finding::Kind::warning,
             "a run cannot read this file (" + settings.unreadable +
                 ") and stops at once with its error report; make it readable, or remove it to "
                 "keep the default labels"}};
  }
  SettingsReading reading(settings);
  reading.check_long_lines();
  reading.check_label_lines();
  reading.check_ignored_lines();
  return reading.take_findings();
}

}  // namespace kinlist
