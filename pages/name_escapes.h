#pragma once

#include <string>
#include <string_view>

namespace kinlist {

// How a file name is written into a link of a page that kinlist writes, so
// that a browser follows the link to the file of that name, whatever bytes
// it holds, and shows the name as a file manager does. A name is escaped
// here, on its own, and nowhere else: the pages declare no character set,
// and none could serve a folder whose names mix UTF-8 and windows-1252.
// Both escapes leave a name of printable ASCII without "#%&<>? and
// backslash as it is, unless it begins as a scheme does (below), so that
// an index of such names keeps its bytes.

// The name as the target of a double-quoted HREF. A percent escape stands
// for every byte that a browser would read otherwise than as that byte of
// a file name: a control byte, DEL, every byte above 127, " # % & < > ?
// and a backslash (which a browser reads as "/"); a blank at either end
// (which a browser drops); and the first colon, where the name before it
// reads as a scheme (a letter, then letters, digits, "+", "-" or ".": the
// "javascript" of "javascript:x.htm"), so that the name stays a relative
// link. "/" stays, as the folder separator of a target that has one.
std::string name_as_link_target(std::string_view name);
// The same, appended to `target`.
void append_name_as_link_target(std::string& target, std::string_view name);

// The name as the text of an element: read as UTF-8 where its bytes are
// valid UTF-8, else as windows-1252, every character above 127 written as
// a character reference, and & < > " as theirs, so that no name puts
// markup into the page. A control character, which a browser would not
// show, is shown by its picture (U+2400 to U+2421: a tab as U+2409); a C1
// control (U+0080 to U+009F) as U+FFFD.
std::string name_as_html_text(std::string_view name);
// The same, appended to `text`.
void append_name_as_html_text(std::string& text, std::string_view name);

// A character reference, "&#xE9;", for a code point, appended to `text`.
void append_character_reference(std::string& text, char32_t code_point);

}  // namespace kinlist
