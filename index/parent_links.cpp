#include "index/parent_links.h"

#include <cstddef>

#include "pages/link_target.h"
#include "pages/working_files.h"

namespace kinlist {

PageRecord page_record(const std::string& page_name, const PageScanResult& scan) {
  return {reduce_parent_text(scan.first_parent_text), reduce_parent_text(scan.second_parent_text),
          page_name};
}

// Positions below are 1-based, so that the bounds (15, q + 2, q + 3) are
// the rule's own numbers: g is the first ">", q the first ".htm", k the
// double quote used.
ParentTextReading read_parent_text(std::string_view text) {
  const std::size_t first_close = text.find('>');
  if (first_close == std::string_view::npos || first_close + 1 <= 15) {
    return {std::string(text), ParentTextOutcome::first_close_too_soon, text};
  }
  const std::size_t htm = text.find(page_ending);
  const std::size_t q = htm == std::string_view::npos ? 0 : htm + 1;
  // The backward scan tests positions q + 2 down to 1 for a double quote.
  // Without ".htm" that is positions 2 and 1, which exist: the first ">"
  // stands at 16 or later.
  for (std::size_t k = q + 2; k >= 1; --k) {
    if (text[k - 1] == '"') {
      // HTML editors write a target's "&" as "&amp;", and its accents and
      // signs as percent escapes ("jos%C3%A9.htm"); a browser follows it
      // to the file named by the bytes they stand for, and so does the
      // chart. The cut itself stays the rule's, made in the text as
      // written.
      const std::string_view cut = text.substr(k, q + 3 - k);
      return {*decoded_link_target(cut, TargetPart::whole), ParentTextOutcome::reduced, cut};
    }
  }
  return {std::string(text), ParentTextOutcome::no_double_quote, text};
}

std::string reduce_parent_text(std::string_view text) { return read_parent_text(text).text; }

}  // namespace kinlist
