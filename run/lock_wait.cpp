#include "run/lock_wait.h"

#include <algorithm>
#include <cstdint>

#include "host/wait_host.h"
#include "run/messages.h"

namespace kinlist {
namespace {

// How long to sleep between two tries for the directory's lock.
constexpr std::uint32_t lock_retry_ms = 20;

}  // namespace

std::optional<LockTry> take_lock(DirectoryLock& lock, WaitHost& waits,
                                 const std::function<void(const std::string&)>& say,
                                 const std::function<void(const std::string&)>& tell) {
  LockTry got = lock.try_lock();
  if (got != LockTry::busy) return got;
  tell(lock_wait_message());
  const std::uint32_t deadline = waits.now_ms() + lock.wait_ms();
  while ((got = lock.try_lock()) == LockTry::busy) {
    waits.serve_window();
    if (waits.break_pressed()) {
      say(lock_given_up_message());
      return std::nullopt;
    }
    const auto left = static_cast<std::int32_t>(deadline - waits.now_ms());
    if (left <= 0) {
      say(lock_timed_out_message(lock.wait_ms()));
      return std::nullopt;
    }
    waits.sleep(std::min(static_cast<std::uint32_t>(left), lock_retry_ms), false);
  }
  return got;
}

}  // namespace kinlist
