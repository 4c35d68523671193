#include "index/page_link.h"

namespace kinlist {

std::string page_link(std::string_view page_name) {
  std::string link = "<A HREF=\"";
  link += page_name;
  link += "\">";
  link += page_name;
  link += "</A>";
  return link;
}

}  // namespace kinlist
