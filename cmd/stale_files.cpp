/*
 * Deletes temporary files whose names carry the PID of a process that is gone. Names are judged
 * first, and only a stale one has its kind looked up.
 */
#include "cmd/stale_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "host/folder_reading.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Signal 0 only probes; an error such as EPERM still means the process exists.
bool process_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// ".kinlist-cmd-PID-N" of a process that no longer runs.
bool is_stale_file_name(std::string_view name) {
  if (!name.starts_with(interpreter_temporary_prefix)) return false;
  const std::string_view rest = name.substr(interpreter_temporary_prefix.size());
  const std::size_t dash = rest.find('-');
  // At most nine digits keep the PID below 1000000000, within a 32-bit pid_t.
  if (dash == std::string_view::npos || dash > 9 || !is_digits(rest.substr(0, dash)) ||
      !is_digits(rest.substr(dash + 1))) {
    return false;
  }
  pid_t pid = 0;
  for (const char digit : rest.substr(0, dash)) pid = pid * 10 + (digit - '0');
  // Zero is excluded because kill would take it as the caller's own process group.
  return pid > 0 && !process_runs(pid);
}

}  // namespace

void remove_stale_files(const std::vector<FolderEntry>& names) {
  for (const auto& [name, kind] : names) {
    if (!is_stale_file_name(name)) continue;
    int error = 0;
    if (entry_kind_of(name, error) == EntryKind::regular_file) ::unlink(name.c_str());
  }
}

}  // namespace kinlist
