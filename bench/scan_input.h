#pragma once

#include <string>

namespace kinlist::bench {

// The pages of the benchmark family one after another, about 11 MB, with the
// end-marker lines left out but for the last line, so that a page scan
// reads every byte. Made once, on first use.
const std::string& scan_input();

// The name scan_input() has in the memory file systems of the benchmarks:
// the working copy of slot 0.
inline constexpr const char* scan_input_name = "temp0";

}  // namespace kinlist::bench
