#pragma once

#include <string>

#include "host/run_error.h"

namespace kinlist {

// The four-character number field of the report: a minus sign for a
// negative number or a blank otherwise, then three digits with leading
// zeros ("-002", " 062").
std::string error_number_field(int number);

// The report's two lines: what failed, in plain words, and the line that
// ends in "Runtime Error " and the number field.
std::string error_report_text(const RunError& error);

}  // namespace kinlist
