#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kinlist {

// Takes one report of the interpreter, a whole line with its line feed.
using ReportLine = std::function<void(std::string_view line)>;

// Runs the batch file `batch` line by line in the current directory: the
// commands "dir PATTERN > FILE", "copy SOURCE TARGET" and "del NAME". A line
// that cannot be carried out is reported through `report` and skipped.
// Returns false when the batch file cannot be read or any line failed.
bool run_batch_file(const std::string& batch, const ReportLine& report);

}  // namespace kinlist
