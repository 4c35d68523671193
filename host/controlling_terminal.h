#pragma once

namespace kinlist {

// True when the process has a controlling terminal: it was started from
// one, even when its output goes to a file or a pipe. Started from the
// desktop (a launcher, a file manager) it has none.
bool has_controlling_terminal();

}  // namespace kinlist
