#include "host/processes.h"

#include <signal.h>

#include <cerrno>
#include <climits>

namespace kinlist {

bool process_runs(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace kinlist
