#include "run/wait.h"

namespace kinlist {
namespace {

constexpr std::uint32_t tick_ms = 55;

WaitEnd wait(std::uint16_t ticks, WaitHost& host, const std::function<bool()>* done) {
  const std::uint32_t deadline = host.now_ms() + std::uint32_t{ticks} * tick_ms;
  for (;;) {
    host.serve_window();
    if (host.break_pressed()) return WaitEnd::break_key;
    if (done && (*done)()) return WaitEnd::condition;
    // The clock wraps around: the deadline is reached when the distance to
    // it, read as a signed number, is no longer positive.
    const auto left = static_cast<std::int32_t>(deadline - host.now_ms());
    if (left <= 0) return WaitEnd::deadline;
    host.sleep(static_cast<std::uint32_t>(left), done != nullptr);
  }
}

}  // namespace

WaitEnd wait_ticks(std::uint16_t ticks, WaitHost& host) { return wait(ticks, host, nullptr); }

WaitEnd wait_ticks_until(std::uint16_t ticks, WaitHost& host, const std::function<bool()>& done) {
  return wait(ticks, host, &done);
}

}  // namespace kinlist
