#pragma once

#include <vector>

#include "check/check_report.h"
#include "host/directory_entries.h"

namespace kinlist {

class FileSystem;

// The driver of kinlist --check, as run_kinlist() is the driver of a run:
// checks the pages of the current directory and its settings file as a run
// would read them, with the rules of check/: the listing the interpreter
// would write of `entries`, the page list made from it, each page read
// through `files` in the 261-byte lines of a run, the labels, the chart;
// then the people of every page, read whole as --gedcom reads them. It only
// reads: no file is opened for writing and no program is started. A file
// that cannot be read is a finding.
CheckReport check_directory(FileSystem& files, const std::vector<DirectoryEntry>& entries);

}  // namespace kinlist
