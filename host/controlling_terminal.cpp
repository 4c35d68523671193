#include "host/controlling_terminal.h"

#include <fcntl.h>
#include <unistd.h>

namespace kinlist {

bool has_controlling_terminal() {
  // /dev/tty opens only for a process that has a controlling terminal.
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace kinlist
