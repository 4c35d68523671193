#include "bench/scan_input.h"

#include <string_view>

#include "bench/family_pages.h"

namespace kinlist::bench {
namespace {

bool holds_end_marker(std::string_view line) {
  for (std::size_t at = 0; at + 5 <= line.size(); ++at) {
    if (line[at] == '/' && (line.substr(at + 1, 4) == "HTML" || line.substr(at + 1, 4) == "html")) {
      return true;
    }
  }
  return false;
}

std::string joined_family() {
  std::string text;
  for (const FamilyPage& page : make_family(1)) {
    std::string_view rest = page.bytes;
    while (!rest.empty()) {
      const std::size_t feed = rest.find('\n');
      const std::size_t length = feed == std::string_view::npos ? rest.size() : feed + 1;
      const std::string_view line = rest.substr(0, length);
      if (!holds_end_marker(line)) {
        text += line;
        if (feed == std::string_view::npos) text += '\n';
      }
      rest.remove_prefix(length);
    }
  }
  text += "</BODY>\r\n</HTML>\r\n";
  return text;
}

}  // namespace

const std::string& scan_input() {
  static const std::string text = joined_family();
  return text;
}

}  // namespace kinlist::bench
