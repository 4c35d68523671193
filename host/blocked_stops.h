#pragma once

#include <signal.h>

namespace kinlist {

// Blocks, while it lives, the signals that stop a program from its
// terminal or by kill (SIGINT, SIGTERM, SIGHUP, SIGQUIT), so that a short
// step, such as writing a file and putting it in place, is done whole: a
// stop that came meanwhile takes effect as it ends. SIGKILL cannot be held.
class BlockedStops {
 public:
  BlockedStops();
  ~BlockedStops();
  BlockedStops(const BlockedStops&) = delete;
  BlockedStops& operator=(const BlockedStops&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace kinlist
