#include "run/desktop_events.h"

#include "window/program_window.h"
#include "window/x11/x11_surface.h"

namespace kinlist {
namespace {

class DesktopEvents final : public WindowEvents {
 public:
  explicit DesktopEvents(X11Surface& desktop) : desktop_(desktop) {}

  int event_fd() override { return desktop_.event_fd(); }
  void process_events() override { desktop_.process_events(); }
  bool take_break() override { return desktop_.take_break(); }

 private:
  X11Surface& desktop_;
};

}  // namespace

std::unique_ptr<WindowEvents> desktop_events(const ProgramWindow& window) {
  if (!window.desktop) return nullptr;
  return std::make_unique<DesktopEvents>(*window.desktop);
}

}  // namespace kinlist
