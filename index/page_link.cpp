#include "index/page_link.h"

#include "index/name_escapes.h"

namespace kinlist {

std::string link_to_file(std::string_view folder, std::string_view name,
                         std::string_view shown_html) {
  std::string link = "<A HREF=\"";
  link += folder;
  link += name_as_link_target(name);
  link += "\">";
  link += shown_html;
  link += "</A>";
  return link;
}

std::string page_link(std::string_view page_name) {
  return link_to_file("", page_name, name_as_html_text(page_name));
}

}  // namespace kinlist
