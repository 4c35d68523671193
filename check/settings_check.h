#pragma once

#include <array>
#include <string>
#include <vector>

#include "check/finding.h"

namespace kinlist {

// One line of the settings file as the run reads it: at most 261 bytes,
// without its line end; `cut` when it ended because 261 bytes had been
// taken, so that the next line goes on with the same line of the file.
struct SettingsLine {
  std::string text;
  bool cut = false;
};

// The settings file as a check found it.
struct SettingsFile {
  bool exists = false;
  std::string unreadable;  // why it could not be read, when it could not
  std::vector<SettingsLine> lines;
};

// What in the settings file gives labels its writer probably did not mean:
// lines after the ninth, lines longer than a run reads as one, carriage
// returns inside a line, empty heading labels.
std::vector<Finding> check_settings(const SettingsFile& settings);

// How many pages hold a heading as a run looks for it, "<b>" and the label
// as it is set, and as it would be without the blanks at the label's ends.
struct HeadingUse {
  int pages_holding_it = 0;
  int pages_holding_it_without_blanks = 0;
};

// A heading label with blanks at its ends, such as "parents ", that no page
// holds while pages hold it without them: the blanks are a slip in the
// settings file. `uses` is in the order of scanned_heading_labels.
std::vector<Finding> check_heading_blanks(const SettingsFile& settings,
                                          const std::array<HeadingUse, 3>& uses);

}  // namespace kinlist
