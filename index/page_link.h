#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// A link to a page beside the page it stands in that shows the page's
// name: <A HREF="NAME">NAME</A>, the name escaped as a link target
// (name_as_link_target) and as text (name_as_html_text).
std::string page_link(std::string_view page_name);

}  // namespace kinlist
