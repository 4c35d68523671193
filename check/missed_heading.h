#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinlist {

// A heading that a run does not read as one, and the same heading as a run
// reads it.
struct MissedHeading {
  // From its first tag to the end of its last closing tag:
  // "<b><font color=red>Parents</font></b>".
  std::string written;
  // The same with "<b>" directly before the label, the label as it is set,
  // and the other tags kept around it: "<font color=red><b>parents</b></font>".
  std::string advised;
};

// Where the line holds `label` in any letter case, as a word of its own,
// behind tags and blanks of which one makes it bold or a heading ("<b>" or
// "<B>", "<strong>", "<h1>" to "<h6>"): a heading that its writer meant and
// that a run does not read unless "<b>" stands directly before the label
// as it is set. The caller asks only for lines whose heading the run did
// not find.
std::optional<MissedHeading> find_missed_heading(std::string_view line, std::string_view label);

}  // namespace kinlist
