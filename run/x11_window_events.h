#pragma once

#include <memory>

#include "host/window_events.h"

namespace kinlist {

struct ProgramWindow;

// The events of the program's X11 window, as the waits serve them; null
// when the window is a stream, which has none.
std::unique_ptr<WindowEvents> x11_window_events(const ProgramWindow& window);

}  // namespace kinlist
