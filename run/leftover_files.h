#pragma once

#include <string>

namespace kinlist {

// True for the name of a hidden temporary file that only kinlist makes: the
// new "index.htm" while it is written (".index.htm.kinlist-…"), the new
// "family.ged" of --gedcom (".family.ged.kinlist-…") and kinlist-cmd's
// (".kinlist-cmd-…"). One found before a run starts was left by a run that
// was killed, and the run removes it.
bool is_run_leftover(const std::string& name);

}  // namespace kinlist
