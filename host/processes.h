#pragma once

namespace kinlist {

// True while the process of that number runs (or cannot be told to have
// ended: it is another user's, say), so that what it is writing is left to
// it.
bool process_runs(long pid);

}  // namespace kinlist
