#pragma once

#include <cstdint>
#include <functional>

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

enum class WaitEnd { deadline, break_key, condition };

// Waits `ticks` × 55 ms, ending at once on Ctrl+Break; looks at least once.
WaitEnd wait_ticks(std::uint16_t ticks, WaitHost& host);

// The same, ending also as soon as `done` holds (tested on every pass); the
// host is told to wake when the batch started last ends.
WaitEnd wait_ticks_until(std::uint16_t ticks, WaitHost& host, const std::function<bool()>& done);

}  // namespace kinlist
