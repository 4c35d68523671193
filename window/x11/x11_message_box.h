#pragma once

#include <string_view>

namespace kinlist {

class X11Surface;

// The captions of the boxes that end a run.
inline constexpr const char* error_box_caption = "KINLIST - Error";
inline constexpr const char* done_box_caption = "KINLIST - Done";
// The caption of a notice before any run, such as how kinlist is started.
inline constexpr const char* notice_box_caption = "KINLIST";

// The sign beside the text: a stop sign for a failure, an "!" in a
// triangle for a warning, an "i" for a notice.
enum class MessageSign { stop, warning, information };

// Shows a modal message box on the X display (null: the one $DISPLAY
// names): a window of its own with `caption` as its title, the sign,
// `text` (one line per line of the text, long lines wrapped at blanks) and
// an OK button. Returns when the user confirms it: Enter, Space or Escape,
// a click on OK, or the box's close box. Until then `behind`, if given,
// goes on being served, so that the output window still redraws when it is
// uncovered. Returns false, at once, when Xlib cannot be loaded or the
// display cannot be opened.
bool show_x11_message_box(const char* display_name, std::string_view caption, std::string_view text,
                          X11Surface* behind, MessageSign sign = MessageSign::stop);

}  // namespace kinlist
