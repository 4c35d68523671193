#pragma once

#include <string_view>

namespace kinlist {

class X11Surface;

// Shows a modal message box on the X display (null: the one $DISPLAY
// names): a window of its own with `caption` as its title, a stop sign,
// `text` (one line per line of the text, long lines wrapped at blanks) and
// an OK button. Returns when the user confirms it: Enter, Space or Escape,
// a click on OK, or the box's close box. Until then `behind`, if given,
// goes on being served, so that the output window still redraws when it is
// uncovered. Returns false, at once, when Xlib cannot be loaded or the
// display cannot be opened.
bool show_x11_message_box(const char* display_name, std::string_view caption, std::string_view text,
                          X11Surface* behind);

}  // namespace kinlist
