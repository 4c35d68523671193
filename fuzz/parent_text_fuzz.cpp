// reduce_parent_text over arbitrary captured texts.
//
// Invariants: a text whose first ">" stands before position 16 comes back
// whole; otherwise the result is the text itself or the closed form of the
// rule, decoded as a link's target is (character references, then percent
// escapes): the bytes after the last double quote at or before position
// q + 2 up to position q + 3, q being the position of the first ".htm" (0
// without one); that cut is part of the text and, where the text has
// ".htm", ends in its only ".htm" and holds no double quote. Applying the
// rule to its own result changes nothing where that result holds no ">" or
// no double quote (in a cut that ends in ".htm", only a decoded reference
// or escape can bring one in). The reading's cut as written is that cut,
// or the whole text.

#include <string>

#include "fuzz_check.h"
#include "index/parent_links.h"
#include "pages/link_target.h"

namespace {

// The cut of the closed form, before it is decoded; nothing when
// the text is left whole. Positions are 1-based, so that the bounds (16,
// q + 2, q + 3) are the rule's own numbers.
std::optional<std::string_view> closed_form_cut(std::string_view text) {
  const std::size_t first_close = text.find('>');
  if (first_close == std::string_view::npos || first_close + 1 < 16) return std::nullopt;
  const std::size_t found = text.find(".htm");
  const std::size_t q = found == std::string_view::npos ? 0 : found + 1;
  // Highest k in 1 .. q + 2 holding a double quote.
  const std::size_t quote = text.substr(0, q + 2).rfind('"');
  if (quote == std::string_view::npos) return std::nullopt;
  const std::size_t k = quote + 1;
  return text.substr(k, q + 3 - k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = kinlist::fuzz::as_text(data, size);
  const std::string reduced = kinlist::reduce_parent_text(text);
  const std::optional<std::string_view> cut = closed_form_cut(text);
  FUZZ_CHECK(kinlist::read_parent_text(text).written == (cut ? *cut : text));
  if (!cut) {
    FUZZ_CHECK(reduced == text);
    return 0;
  }
  FUZZ_CHECK(reduced == kinlist::decoded_link_target(*cut, kinlist::TargetPart::whole));
  FUZZ_CHECK(cut->size() < text.size());
  if (text.find(".htm") != std::string_view::npos) {
    FUZZ_CHECK(cut->ends_with(".htm"));
    FUZZ_CHECK(cut->find(".htm") == cut->size() - 4);
    FUZZ_CHECK(cut->find('"') == std::string_view::npos);
  } else {
    FUZZ_CHECK(cut->size() <= 2);
  }
  if (reduced.find('>') == std::string::npos || reduced.find('"') == std::string::npos) {
    FUZZ_CHECK(kinlist::reduce_parent_text(reduced) == reduced);
  }
  return 0;
}
