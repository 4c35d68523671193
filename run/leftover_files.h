#pragma once

#include <optional>
#include <string>

namespace kinlist {

// True for the name of a hidden temporary file that only kinlist makes: the
// new "index.htm" while it is written (".index.htm.kinlist-…"), the new
// "family.ged" of --gedcom (".family.ged.kinlist-…") and kinlist-cmd's
// (".kinlist-cmd-…"). One found before a run starts was left by a run that
// was killed, and the run removes it.
bool is_run_leftover(const std::string& name);

// The number of the process that writes such a file, which its name holds
// (".family.ged.kinlist-4711-Ab12Cd": 4711), so that a run leaves the file
// of one that still runs (an export to this folder from another one, which
// holds the other folder's lock); nothing for the names of earlier
// versions, which hold none.
std::optional<long> leftover_writer(const std::string& name);

// True for the name of a hidden folder that a run with --charts makes: its
// temporary folder ".kinlist-charts-PID" and the old folder put aside,
// ".kinlist-charts-PID-old". One found before a run starts was left by a run
// that was killed.
bool is_chart_leftover(const std::string& name);

}  // namespace kinlist
