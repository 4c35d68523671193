#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kinlist {

enum class LockTry {
  taken,
  // Another run holds the lock.
  busy,
  // The directory cannot be locked at all (see lock_problem).
  not_supported,
};

// The directory one run works in, as the run takes it over: an exclusive
// lock that lasts the whole run, its batches included; the test that the run
// may make files in it; and what the run looks at or removes there beside
// its text files.
class RunDirectory {
 public:
  virtual ~RunDirectory() = default;

  // One try for the lock, without waiting. Once taken it is held until the
  // run and every batch it started have ended.
  virtual LockTry try_lock() = 0;
  // Why the directory cannot be locked, in the system's words.
  virtual std::string lock_problem() const = 0;
  // How long a run waits for the lock, in milliseconds.
  virtual std::uint32_t lock_wait_ms() const = 0;
  // The run's work is done: it lets go of the lock, which lasts on only as
  // long as a batch that shares it still runs.
  virtual void release_lock() = 0;

  // Throws RunError -2, naming the directory, when the run may not make
  // files in it.
  virtual void check_writable() = 0;

  // Removes every entry of the directory, directories excepted, whose name
  // `is_leftover` accepts; a symbolic link goes itself, not what it points
  // to.
  virtual void remove_entries(const std::function<bool(const std::string&)>& is_leftover) = 0;

  // The size of the regular file of that name (a symbolic link counts by
  // what it points to), or -1 when there is none.
  virtual std::int64_t file_size(const std::string& name) = 0;
  virtual void remove_file(const std::string& name) = 0;
};

}  // namespace kinlist
