#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// A link to a page that shows the page's name: <A HREF="NAME">NAME</A>, the
// name as it is, unescaped.
std::string page_link(std::string_view page_name);

}  // namespace kinlist
