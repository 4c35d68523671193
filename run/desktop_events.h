#pragma once

#include <memory>

#include "host/window_events.h"

namespace kinlist {

struct ProgramWindow;

// The events of the program's desktop window, as the waits serve them;
// null when the window is a stream, which has none.
std::unique_ptr<WindowEvents> desktop_events(const ProgramWindow& window);

}  // namespace kinlist
