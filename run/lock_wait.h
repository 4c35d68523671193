#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/directory_lock.h"

namespace kinlist {

class WaitHost;

// Takes the directory's lock for a run or an export: at once, or after
// waiting for another run there to end, which is said once (`tell`). The
// wait ends on Ctrl+C or Ctrl+Break, and after the lock's bound; either is
// said (`say`), and the answer is then nothing: the caller ends, having
// changed nothing. LockTry::not_supported where the directory cannot be
// locked at all; the caller says what that means for it.
std::optional<LockTry> take_lock(DirectoryLock& lock, WaitHost& waits,
                                 const std::function<void(const std::string&)>& say,
                                 const std::function<void(const std::string&)>& tell);

}  // namespace kinlist
