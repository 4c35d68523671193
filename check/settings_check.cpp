#include "check/settings_check.h"

#include <array>

namespace kinlist {
namespace {

constexpr const char* file_name = "kinlist.txt";
constexpr std::size_t label_count = 9;

// The labels by their line, as the settings file's writer knows them.
constexpr std::array<const char*, label_count> label_names = {
    "the title", "the subtitle",          "the info label",        "the parents heading", nullptr,
    nullptr,     "the residence heading", "the documents heading", "the chart heading"};

std::string label_word(std::size_t label) {
  const char* name = label_names[label - 1];
  return name ? std::string(name) : "label " + std::to_string(label);
}

std::string label_name(std::size_t label) {
  const char* name = label_names[label - 1];
  return "label " + std::to_string(label) + " (" + (name ? name : "not used") + ")";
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

}  // namespace

std::vector<Finding> check_settings(const SettingsFile& settings) {
  std::vector<Finding> findings;
  if (!settings.exists) return findings;
  auto add = [&](int line, std::string text) {
    findings.push_back({file_name, line, Finding::Kind::warning, std::move(text)});
  };
  if (!settings.unreadable.empty()) {
    add(0, "a run cannot read this file (" + settings.unreadable +
               ") and stops at once with its error report; make it readable, or remove it to "
               "keep the default labels");
    return findings;
  }

  // The line of the file each line read belongs to; label n comes from the
  // nth line read.
  std::vector<int> file_line;
  for (int line = 1; const SettingsLine& read : settings.lines) {
    file_line.push_back(line);
    if (!read.cut) ++line;
  }

  for (std::size_t first = 0; first < settings.lines.size();) {
    std::size_t end = first + 1;
    while (end < settings.lines.size() && settings.lines[end - 1].cut) ++end;
    const std::size_t pieces = end - first;
    const std::size_t label = first + 1;  // the label this line sets
    if (pieces > 1 && label <= label_count) {
      std::size_t bytes = 0;
      for (std::size_t piece = first; piece < end; ++piece) {
        bytes += settings.lines[piece].text.size();
      }
      const std::size_t rest_last = std::min(label + pieces - 1, label_count);
      std::string what = "so its rest is ignored";
      if (label < label_count) {
        what = "so its rest becomes " + label_range(label + 1, rest_last);
        if (rest_last < label_count) {
          what += ", and " + label_range(rest_last + 1, label_count) + " each come from " +
                  (pieces == 2 ? "the line above its own" : "a line higher up than meant");
        }
      }
      add(file_line[first],
          too_long_line_text(bytes) + ", " + what + "; shorten it to 259 bytes or fewer");
    }
    first = end;
  }

  // When a long line above is read as more than one, a line sets a later
  // label than its number says, and shortening that line is the remedy.
  const std::string shorten = "; shorten the long line above first";
  auto moved = [&](std::size_t index) -> std::string {
    const auto line = static_cast<std::size_t>(file_line[index]);
    if (line == index + 1) return {};
    return " (line " + std::to_string(line) + " is read as line " + std::to_string(index + 1) +
           ", as a longer line above is read as more than one)";
  };
  for (std::size_t index = 0; index < settings.lines.size() && index < label_count; ++index) {
    const std::string& text = settings.lines[index].text;
    const std::size_t label = index + 1;
    const std::string shift = moved(index);
    if (text.find('\r') != std::string::npos) {
      add(file_line[index], "this line holds a carriage return that does not end it, so " +
                                label_name(label) + " is " + quoted_text(text) +
                                ", carriage return included" + shift +
                                (shift.empty() ? "; end every line with a line feed, or with a "
                                                 "carriage return and a line feed"
                                               : shorten));
    }
    const bool heading = label == 4 || label == 7 || label == 8;
    if (heading && text.empty()) {
      const char* word = label == 4   ? "parents"
                         : label == 7 ? "residence and occupations"
                                      : "documents";
      add(file_line[index],
          "this line is empty, so " + label_name(label) + " is empty" + shift +
              ", and every line holding \"<b>\" " +
              (label == 4 ? "starts the capture of the parents" : "opens an info section") +
              (shift.empty()
                   ? "; write the heading's word here, such as \"" + std::string(word) + "\""
                   : shorten));
    }
  }

  for (std::size_t index = label_count; index < settings.lines.size(); ++index) {
    if (settings.lines[index].text.empty()) continue;
    const std::string shift = moved(index);
    add(file_line[index],
        "this line is read after the ninth label and is ignored, as is every line after it" +
            shift + ": lines 1 to 9 set the labels and nothing else is read" +
            (shift.empty() ? "; remove the lines from here on" : shorten));
    break;
  }
  return findings;
}

}  // namespace kinlist
