#include "run/x11_window_events.h"

#include "window/program_window.h"
#include "window/x11/x11_surface.h"

namespace kinlist {
namespace {

class X11WindowEvents final : public WindowEvents {
 public:
  explicit X11WindowEvents(X11Surface& window) : window_(window) {}

  int event_fd() override { return window_.event_fd(); }
  void process_events() override { window_.process_events(); }
  bool take_break() override { return window_.take_break(); }

 private:
  X11Surface& window_;
};

}  // namespace

std::unique_ptr<WindowEvents> x11_window_events(const ProgramWindow& window) {
  if (!window.x11_window) return nullptr;
  return std::make_unique<X11WindowEvents>(*window.x11_window);
}

}  // namespace kinlist
