#include "window/program_window.h"

#include "window/stream_surface.h"
#include "window/x11/x11_message_box.h"
#include "window/x11/x11_surface.h"

namespace kinlist {
namespace {

constexpr const char* error_caption = "KINLIST - Error";

}  // namespace

ProgramWindow open_program_window(std::FILE* out, bool out_is_terminal) {
  ProgramWindow window;
  if (!out_is_terminal) {
    if (std::unique_ptr<X11Surface> desktop = X11Surface::open(nullptr)) {
      window.desktop = desktop.get();
      window.surface = std::move(desktop);
      return window;
    }
  }
  window.surface = std::make_unique<StreamSurface>(out, out_is_terminal);
  return window;
}

void show_error_report(const ProgramWindow& window, const std::string& report) {
  if (window.on_desktop()) show_x11_message_box(nullptr, error_caption, report, window.desktop);
}

}  // namespace kinlist
