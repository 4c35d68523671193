#pragma once

#include <ostream>

namespace kinlist {

class BatchRunner;
class DrawingSurface;
class TextChannels;
class WaitHost;

// The host services one run works with.
struct RunHost {
  TextChannels& channels;
  BatchRunner& batches;
  WaitHost& waits;
  DrawingSurface& window;
  std::ostream& errors;
};

// One whole run in the current directory: labels, listing, copies, the page
// pass, "index.htm" and the cleanup. Returns the exit status: 0, or 1 when
// no directory listing was made. A failing host primitive throws RunError.
int run_kinlist(RunHost& host);

}  // namespace kinlist
