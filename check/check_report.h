#pragma once

#include <string>
#include <vector>

#include "check/finding.h"

namespace kinlist {

// The result of checking a directory.
struct CheckReport {
  std::vector<Finding> findings;  // in the order they are shown
  int page_count = 0;             // the pages of the list
};

// Puts the findings into the order they are shown and drops repeated ones:
// first those of the settings file, then those of the files in
// `file_order` (the pages, in page order), then those of every other file
// in byte order of the names, then those of the directory as a whole;
// within a file, those of the whole file first, then by line.
void order_findings(std::vector<Finding>& findings, const std::vector<std::string>& file_order);

int warning_count(const CheckReport& report);

// "N pages checked, M warnings".
std::string summary_line(const CheckReport& report);

// The lines a check prints: one for each finding, then the summary.
std::vector<std::string> report_lines(const CheckReport& report);

// 0 when there is no warning, 1 otherwise; notes do not count.
int check_status(const CheckReport& report);

}  // namespace kinlist
