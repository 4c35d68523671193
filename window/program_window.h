#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "window/drawing_surface.h"

namespace kinlist {

class X11Surface;

// The surface the output window draws on, picked for where the program
// runs: an X11 window when the program was not started from a terminal
// (it has no controlling terminal) and an X display can be opened,
// else the stream `out`, a terminal or not. So `kinlist > log` in a
// terminal writes its lines into the log, whatever the display. Xlib is
// loaded only to open the window: a run from a terminal, or with no
// $DISPLAY, never loads it.
struct ProgramWindow {
  std::unique_ptr<DrawingSurface> surface;
  // The X11 window, whose events the waits serve; null for a stream.
  X11Surface* x11_window = nullptr;

  bool has_x11_window() const { return x11_window != nullptr; }
};

ProgramWindow open_program_window(std::FILE* out, bool out_is_terminal,
                                  bool has_controlling_terminal);

// Shows a failure that ends the program before its window is opened where
// a desktop user sees it: in a message box, when the program has no
// controlling terminal and a display opens; returns when it is confirmed.
// It is on standard error already.
void show_early_failure(const std::string& text, bool has_controlling_terminal);

// The same for a notice, with an information sign: how kinlist is
// started, for a start that names no folder.
void show_early_notice(const std::string& text, bool has_controlling_terminal);

// Shows the run-time error report where the user of the window sees it: a
// message box in front of the X11 window, returning when it is confirmed. A
// stream shows nothing more: the report is on standard error already.
void show_error_report(const ProgramWindow& window, const std::string& report);

}  // namespace kinlist
