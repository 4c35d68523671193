// reduce_parent_text over arbitrary captured texts.
//
// Invariants: applying it to its own result changes nothing; a text whose
// first ">" stands before position 16 comes back whole; otherwise the
// result is the text itself or the closed form of the rule: the bytes after
// the last double quote at or before position q + 2 up to position q + 3,
// q being the position of the first ".htm" (0 without one); a reduced
// text that names a page ends in its only ".htm" and holds no double quote.

#include <string>

#include "fuzz_check.h"
#include "index/parent_links.h"

namespace {

// The closed form, with 1-based positions, so that the bounds (16, q + 2,
// q + 3) are the rule's own numbers.
std::string closed_form(std::string_view text) {
  const std::size_t first_close = text.find('>');
  if (first_close == std::string_view::npos || first_close + 1 < 16) return std::string(text);
  const std::size_t found = text.find(".htm");
  const std::size_t q = found == std::string_view::npos ? 0 : found + 1;
  // Highest k in 1 .. q + 2 holding a double quote.
  const std::size_t quote = text.substr(0, q + 2).rfind('"');
  if (quote == std::string_view::npos) return std::string(text);
  const std::size_t k = quote + 1;
  return std::string(text.substr(k, q + 3 - k));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = kinlist::fuzz::as_text(data, size);
  const std::string reduced = kinlist::reduce_parent_text(text);
  FUZZ_CHECK(kinlist::reduce_parent_text(reduced) == reduced);
  FUZZ_CHECK(reduced == closed_form(text));
  if (reduced == text) return 0;

  FUZZ_CHECK(reduced.size() < text.size());
  FUZZ_CHECK(text.find(reduced) != std::string_view::npos);
  if (text.find(".htm") != std::string_view::npos) {
    FUZZ_CHECK(reduced.ends_with(".htm"));
    FUZZ_CHECK(reduced.find(".htm") == reduced.size() - 4);
    FUZZ_CHECK(reduced.find('"') == std::string::npos);
  } else {
    FUZZ_CHECK(reduced.size() <= 2);
  }
  return 0;
}
