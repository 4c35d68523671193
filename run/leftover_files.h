#pragma once

#include <optional>
#include <string>

namespace kinlist {

// True for the name of a hidden temporary file that only a run makes: the
// new "index.htm" while it is written (".index.htm.kinlist-…") and
// kinlist-cmd's (".kinlist-cmd-…"). One found before a run starts was left
// by a run that was killed, and the run removes it.
bool is_run_leftover(const std::string& name);

// The slot of a working copy's name, "temp0" to "temp600" as
// working_copy_name writes it (no leading zero); nothing for any other name.
std::optional<int> working_copy_slot(const std::string& name);
bool is_working_copy_name(const std::string& name);

// True for the name of a working file that a run writes and deletes again:
// the listing file "temp", a working copy, or one of the three batch files.
bool is_working_file_name(const std::string& name);

}  // namespace kinlist
