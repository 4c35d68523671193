#include "index/page_link.h"

#include "index/name_escapes.h"

namespace kinlist {
namespace {

// A link's start, <A HREF="FOLDER NAME">, in a text made big enough for
// the whole link.
std::string link_start(std::string_view folder, std::string_view name, std::size_t shown_size) {
  std::string link;
  link.reserve(folder.size() + name.size() + shown_size + 24);
  link += "<A HREF=\"";
  link += folder;
  append_name_as_link_target(link, name);
  link += "\">";
  return link;
}

}  // namespace

std::string link_to_file(std::string_view folder, std::string_view name,
                         std::string_view shown_html) {
  std::string link = link_start(folder, name, shown_html.size());
  link += shown_html;
  link += "</A>";
  return link;
}

std::string page_link(std::string_view page_name) {
  std::string link = link_start("", page_name, page_name.size());
  append_name_as_html_text(link, page_name);
  link += "</A>";
  return link;
}

}  // namespace kinlist
