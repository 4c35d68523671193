#pragma once

#include <ostream>
#include <string>

namespace kinlist {

// Runs the batch file `batch` line by line in the current directory: the
// commands "dir PATTERN > FILE", "copy SOURCE TARGET" and "del NAME". A line
// that cannot be carried out is reported on `errors` and skipped. Returns
// false when the batch file cannot be read or any line failed.
bool run_batch_file(const std::string& batch, std::ostream& errors);

}  // namespace kinlist
