#pragma once

#include <cstdint>
#include <functional>

#include "host/wait_host.h"

namespace kinlist {

enum class WaitEnd { deadline, break_key, condition };

// Waits `ticks` × 55 ms, ending at once on Ctrl+Break; looks at least once.
WaitEnd wait_ticks(std::uint16_t ticks, WaitHost& host);

// The same, ending also as soon as `done` holds (tested on every pass); the
// host is told to wake when the batch started last ends.
WaitEnd wait_ticks_until(std::uint16_t ticks, WaitHost& host, const std::function<bool()>& done);

}  // namespace kinlist
