// page_name_of_line over arbitrary listing lines.
//
// Invariants: a name comes exactly when the line holds ".htm" and none of
// the excluded names; it is the text after the last blank before the first
// ".htm" (the whole line when there is none), at most 200 bytes; it never
// begins with a blank; and a name that still holds its ".htm" gives itself
// again as a line.

#include <string>

#include "fuzz_check.h"
#include "pages/page_list.h"

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The rule in its own terms: positions count from 1, and the scan for a
// blank runs from just before the first ".htm" down to the start.
std::optional<std::string> expected_name(std::string_view line) {
  const std::size_t found = line.find(".htm");
  if (found == std::string_view::npos || contains(line, "index.htm") ||
      contains(line, "leeg.htm") || contains(line, "afscheid_qor.htm")) {
    return std::nullopt;
  }
  const std::size_t p = found + 1;
  std::size_t b = 0;
  for (std::size_t position = p - 1; position >= 1; --position) {
    if (line[position - 1] == ' ') {
      b = position;
      break;
    }
  }
  return std::string(line.substr(b, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = kinlist::fuzz::as_text(data, size);
  const std::optional<std::string> name = kinlist::page_name_of_line(line);
  FUZZ_CHECK(name == expected_name(line));
  if (!name) return 0;
  FUZZ_CHECK(!name->empty());
  FUZZ_CHECK(name->size() <= kinlist::max_page_name_length);
  FUZZ_CHECK(name->front() != ' ');
  FUZZ_CHECK(line.find(*name) != std::string_view::npos);
  const std::size_t htm = name->find(".htm");
  if (htm != std::string::npos) {
    FUZZ_CHECK(name->find(' ') == std::string::npos || name->find(' ') > htm);
    FUZZ_CHECK(kinlist::page_name_of_line(*name) == name);
  }
  return 0;
}
