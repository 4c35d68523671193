#pragma once

#include <string>
#include <string_view>

#include "pages/page_list.h"
#include "pages/page_scan.h"

namespace kinlist {

// Cuts the linked parent's page name out of a captured parent text: the
// text from just after the last double quote before the first ".htm" to the
// end of that ".htm", decoded as a browser decodes a link's target (its
// character references, "&amp;" as "&", then its percent escapes, "%C3%A9"
// as the two bytes of "é"; pages/link_target.h). A text whose first ">"
// stands before position 16, or that has no such double quote, is returned
// unchanged.
std::string reduce_parent_text(std::string_view text);

// Which way the rule went with a text.
enum class ParentTextOutcome {
  reduced,               // cut after the double quote it found, then decoded
  first_close_too_soon,  // the first ">" stands before position 16 (or there is none)
  no_double_quote,       // no double quote before the end of the first ".htm"
};

struct ParentTextReading {
  std::string text;  // what reduce_parent_text() returns
  ParentTextOutcome outcome = ParentTextOutcome::reduced;
  // The cut as it stands in the text, before it is decoded; the
  // whole text when it is left whole. A view into the text read, so that
  // the run's own reading (reduce_parent_text) copies nothing for it.
  std::string_view written;
};

// reduce_parent_text(), also telling why a text was left whole.
ParentTextReading read_parent_text(std::string_view text);

// The record of a scanned page: its two captured parent texts reduced, and
// its name.
PageRecord page_record(const std::string& page_name, const PageScanResult& scan);

}  // namespace kinlist
