#include "index/page_link.h"

#include "pages/name_escapes.h"

namespace kinlist {

std::string page_link(std::string_view page_name) {
  std::string link;
  link.reserve(2 * page_name.size() + 24);
  link += "<A HREF=\"";
  append_name_as_link_target(link, page_name);
  link += "\">";
  append_name_as_html_text(link, page_name);
  link += "</A>";
  return link;
}

}  // namespace kinlist
