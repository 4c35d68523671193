#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// The UTF-8 text with every character reference replaced by its character,
// as a browser reads a page's text and its attribute values: numeric ones
// ("&#233;", "&#xE9;"; 128 to 159 as windows-1252 reads those bytes, as
// browsers do) and the named ones of HTML 4 ("&eacute;", "&nbsp;"). The
// names of Latin-1 and "&amp;", "&lt;", "&gt;", "&quot;" are also taken
// without their ";", as browsers take them. Anything else stays as written.
std::string decode_character_references(std::string_view text);

}  // namespace kinlist
