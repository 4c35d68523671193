#pragma once

#include <cstdint>

namespace kinlist {

// The clock, the break key and a way to sleep, as the waits need them.
class WaitHost {
 public:
  virtual ~WaitHost() = default;

  // Milliseconds since some fixed moment; wraps around at 2^32.
  virtual std::uint32_t now_ms() = 0;
  // True when Ctrl+Break is down or has been pressed since the last look.
  virtual bool break_pressed() = 0;
  // Lets the window handle what has come in for it.
  virtual void serve_window() = 0;
  // Sleeps for at most `ms`, and less when a break, the end of the batch
  // started last (if `watch_batch`) or an event for the window comes in.
  virtual void sleep(std::uint32_t ms, bool watch_batch) = 0;
};

}  // namespace kinlist
