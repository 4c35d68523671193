#pragma once

#include "host/wait_host.h"

namespace kinlist {

// Ctrl+C (or Ctrl+Break in the window) outside the waits: the run ends at
// the next stop point, gives up what it has not put in place, so that every
// old output stays as it was, and says so. Thrown by StopPoint::check() and
// caught by the driver of the run or of the export, which end with status 1.
struct RunStopped {};

// Where a long step looks whether the user asked the run to stop: between
// two pages read, two charts written, two pieces of a file written.
class StopPoint {
 public:
  // A run that cannot be stopped so: --check, and the tests.
  StopPoint() = default;
  explicit StopPoint(WaitHost& waits) : waits_(&waits) {}

  // Throws RunStopped when the break key was pressed since the last look.
  void check() const {
    if (waits_ != nullptr && waits_->break_pressed()) throw RunStopped();
  }

 private:
  WaitHost* waits_ = nullptr;
};

}  // namespace kinlist
