#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlist {

// What kept a batch command from doing all it should, one text per report;
// empty when the command did everything.
using Problems = std::vector<std::string>;

// "<what> "<name>": <the system's text for error_number>".
std::string system_problem(std::string_view what, std::string_view name, int error_number);

}  // namespace kinlist
