#pragma once

#include "host/wait_host.h"

namespace kinlist {

class BatchRunner;
class WindowEvents;

// The real clock and break key: the monotonic clock, Ctrl+C (SIGINT) as
// the break key, and a sleep on the batch's end, the break and the window's
// events together, so that a wait never spins. A SIGINT that is held back
// (BlockedStops) counts as pressed too.
class SystemWaitHost final : public WaitHost {
 public:
  // Takes over SIGINT for the life of the object. `batches` may be null
  // where no batch is started: a sleep then watches none.
  SystemWaitHost(BatchRunner* batches, WindowEvents* window);
  ~SystemWaitHost() override;
  SystemWaitHost(const SystemWaitHost&) = delete;
  SystemWaitHost& operator=(const SystemWaitHost&) = delete;

  std::uint32_t now_ms() override;
  bool break_pressed() override;
  void serve_window() override;
  void sleep(std::uint32_t ms, bool watch_batch) override;

 private:
  BatchRunner* batches_;
  WindowEvents* window_;
};

}  // namespace kinlist
