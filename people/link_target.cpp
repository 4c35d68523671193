#include "people/link_target.h"

#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"

namespace kinlist {

std::optional<std::string> linked_file_name(std::string_view target) {
  while (!target.empty() && (target.front() == ' ' || target.front() == '\t'))
    target.remove_prefix(1);
  while (!target.empty() && (target.back() == ' ' || target.back() == '\t'))
    target.remove_suffix(1);
  const std::size_t cut = target.find_first_of("#?");
  if (cut != std::string_view::npos) target = target.substr(0, cut);
  // A scheme of one letter is a drive letter ("C:" of "C:\family"), not
  // an address that a browser follows to this folder.
  const std::size_t colon = scheme_colon(target);
  if (colon != std::string_view::npos && colon > 1) {
    std::string scheme(target.substr(0, colon));
    for (char& c : scheme) c = ascii_lower(c);
    if (scheme != "file") return std::nullopt;
    const std::size_t last = target.find_last_of("/\\");
    target = target.substr(last + 1);
  } else {
    while (target.starts_with("./")) target.remove_prefix(2);
    if (target.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  }
  if (target.empty()) return std::nullopt;
  return percent_decoded(target);
}

}  // namespace kinlist
