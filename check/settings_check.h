#pragma once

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

}  // namespace kinlist
