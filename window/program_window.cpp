#include "window/program_window.h"

#include <cstdlib>

#include "window/stream_surface.h"
#include "window/x11/x11_message_box.h"
#include "window/x11/x11_surface.h"

namespace kinlist {
namespace {

// Without a display name no display can be opened, and Xlib need not be
// loaded to find that out.
bool names_a_display() {
  const char* name = std::getenv("DISPLAY");
  return name != nullptr && *name != '\0';
}

}  // namespace

ProgramWindow open_program_window(std::FILE* out, bool out_is_terminal,
                                  bool has_controlling_terminal) {
  ProgramWindow window;
  if (!has_controlling_terminal && names_a_display()) {
    if (std::unique_ptr<X11Surface> x11_window = X11Surface::open(nullptr)) {
      window.x11_window = x11_window.get();
      window.surface = std::move(x11_window);
      return window;
    }
  }
  window.surface = std::make_unique<StreamSurface>(out, out_is_terminal);
  return window;
}

void show_early_failure(const std::string& text, bool has_controlling_terminal) {
  if (!has_controlling_terminal) show_x11_message_box(nullptr, error_box_caption, text, nullptr);
}

void show_early_notice(const std::string& text, bool has_controlling_terminal) {
  if (!has_controlling_terminal) {
    show_x11_message_box(nullptr, notice_box_caption, text, nullptr, MessageSign::information);
  }
}

void show_error_report(const ProgramWindow& window, const std::string& report) {
  if (window.has_x11_window()) {
    show_x11_message_box(nullptr, error_box_caption, report, window.x11_window);
  }
}

}  // namespace kinlist
