#pragma once

namespace kinlist {

// The events of the X11 window that the waits serve: what has come in is
// handled, and a Ctrl+Break pressed in the window ends a wait.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  // A descriptor that becomes readable when events arrive.
  virtual int event_fd() = 0;
  virtual void process_events() = 0;
  // True when Ctrl+Break was pressed in the window since the last look.
  virtual bool take_break() = 0;
};

}  // namespace kinlist
