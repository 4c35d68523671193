#pragma once

#include <string>

namespace kinlist {

// True for the name of a file that a run makes and removes again, so that
// one found before the run starts was left by a run that was killed: the
// listing file "temp", the working copies "temp0" to "temp600", the three
// batch files, and the hidden temporary files of "index.htm" and of
// kinlist-cmd (".index.htm.kinlist-…", ".kinlist-cmd-…").
bool is_run_leftover(const std::string& name);

}  // namespace kinlist
