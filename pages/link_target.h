#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinlist {

// Which part of a link's target names a file, once the target's character
// references are decoded.
enum class TargetPart {
  // The whole target: for a reader that has cut it out of the page's text
  // itself, as the index's chart cuts a parent's link by its own rule.
  whole,
  // The file of this folder that a browser opens from a page of the
  // folder: the fragment and query left off, "./" and a "file://.../"
  // prefix reduced to the file name. None for a target on the web, in
  // another folder, or with no file name ("#top").
  browsed_file,
};

// The file name that a link's target, as a page writes it, stands for: its
// character references decoded, as a browser reads the page; then the part
// of it that names the file taken; then that part's percent escapes
// decoded, as a browser follows the link. So "jan_&amp;_piet_%232.htm"
// names the file "jan_&_piet_#2.htm". Each step is taken once and in this
// order: "&amp;amp;" is "&amp;", "%2523" is "%23", and "&#37;41" is "A".
// Nothing where the part is none; the whole target always names one.
std::optional<std::string> decoded_link_target(std::string_view written, TargetPart part);

}  // namespace kinlist
