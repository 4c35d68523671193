#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// Cuts the linked parent's page name out of a captured parent text: the
// text from just after the last double quote before the first ".htm" to the
// end of that ".htm". A text whose first ">" stands before position 16, or
// that has no such double quote, is returned unchanged.
std::string reduce_parent_text(std::string_view text);

}  // namespace kinlist
