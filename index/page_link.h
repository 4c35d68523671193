#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// <A HREF="FOLDER NAME">SHOWN</A>: a link to the file `name`, found in
// `folder` ("" for the page's own folder, "../" for the one above it), that
// shows `shown_html`, which is HTML already. The name is escaped as a link
// target (name_as_link_target).
std::string link_to_file(std::string_view folder, std::string_view name,
                         std::string_view shown_html);

// A link to a page beside the page it stands in that shows the page's
// name: <A HREF="NAME">NAME</A>, the name escaped as a link target and as
// text.
std::string page_link(std::string_view page_name);

}  // namespace kinlist
