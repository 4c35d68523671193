#include "pages/link_target.h"

#include "pages/ascii_letters.h"
#include "pages/character_references.h"
#include "pages/text_encoding.h"
#include "pages/text_pieces.h"

namespace kinlist {
namespace {

std::optional<std::string_view> browsed_file(std::string_view target) {
  target = trimmed(target);
  const std::size_t cut = target.find_first_of("#?");
  if (cut != std::string_view::npos) target = target.substr(0, cut);
  // A scheme of one letter is a drive letter ("C:" of "C:\family"), not
  // an address that a browser follows to this folder.
  const std::size_t colon = scheme_colon(target);
  if (colon != std::string_view::npos && colon > 1) {
    if (!equal_ignoring_case(target.substr(0, colon), "file")) return std::nullopt;
    target = target.substr(target.find_last_of("/\\") + 1);
  } else {
    while (target.starts_with("./")) target.remove_prefix(2);
    if (target.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  }
  if (target.empty()) return std::nullopt;
  return target;
}

}  // namespace

std::optional<std::string> decoded_link_target(std::string_view written, TargetPart part) {
  const std::string target = decode_character_references(written);
  const std::optional<std::string_view> file =
      part == TargetPart::whole ? std::string_view(target) : browsed_file(target);
  if (!file) return std::nullopt;
  return percent_decoded(*file);
}

}  // namespace kinlist
