#pragma once

#include <string>
#include <string_view>

// Text as a browser shows it, for names, titles and entries: character
// references decoded, blanks collapsed. The tags themselves are taken out
// by the markup reader (people/markup_reader.h).

namespace kinlist {

// The text with every run of blanks (space, tab, line end, form feed and
// no-break space U+00A0) made one space, and none at either end.
std::string collapse_blanks(std::string_view text);

// collapse_blanks() as a view: the text itself where its blanks are
// collapsed already, as most names are; else the collapsed text, held in
// `collapsed`.
std::string_view collapsed_view(std::string_view text, std::string& collapsed);

// decode_character_references (pages/character_references.h), then
// collapse_blanks: text as shown.
std::string shown_text(std::string_view text);

// The markup taken out of one line of HTML (tags and comments that begin
// and end in it), then shown_text: for tests and for short texts that stand
// on one line.
std::string visible_text(std::string_view html);

}  // namespace kinlist
