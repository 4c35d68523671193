#pragma once

// Programs run as the fault tests need them: as an unprivileged user, as a
// terminal starts a job, and the interpreters that a test leaves sleeping.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist::testing {

// The user and group id of "nobody", who owns nothing of the tests'.
inline constexpr uid_t nobody = 65534;

// --- Running as an unprivileged user -------------------------------------

// The programs, copied where the unprivileged user can run them whatever
// the permissions of the build tree, kinlist-cmd beside kinlist.
class UnprivilegedPrograms {
 public:
  UnprivilegedPrograms();

  // Runs the copy of kinlist in `dir` as nobody, with these arguments.
  ProcessResult run_kinlist(const TempDir& dir,
                            const std::vector<std::string>& arguments = {}) const;

 private:
  TempDir bin_;
};

// Root, setpriv, and scratch directories whose parents let others pass.
bool can_switch_user();

// --- A program started in its own process group --------------------------

// kinlist started as a terminal starts a job: in a process group of its
// own, so that a Ctrl+C can be sent to the whole group. Its output goes to
// files beside the directory.
class BackgroundKinlist {
 public:
  BackgroundKinlist(const TempDir& dir,
                    const std::map<std::string, std::optional<std::string>>& env,
                    const std::vector<std::string>& arguments = {});
  ~BackgroundKinlist();
  BackgroundKinlist(const BackgroundKinlist&) = delete;
  BackgroundKinlist& operator=(const BackgroundKinlist&) = delete;

  // Ctrl+C in the terminal: SIGINT to every process of the job.
  void press_ctrl_c() const;
  // A signal to kinlist alone.
  void send(int signal) const;

  // The exit status, or -1 when it has not ended within `limit`.
  int wait(std::chrono::milliseconds limit);

  std::string out() const { return read_file(out_); }
  std::string err() const { return read_file(err_); }

 private:
  TempDir side_;
  std::filesystem::path out_, err_;
  pid_t pid_ = -1;
};

// True when the directory's lock is free: another run could take it now.
bool lock_is_free(const std::filesystem::path& dir);

// True while the process runs: it exists and is no zombie waiting to be
// reaped.
bool is_running(pid_t pid);

// Waits until none of the processes runs any more.
bool all_ended(const std::vector<pid_t>& pids, std::chrono::milliseconds limit);

// The interpreters that a test left sleeping, ended when it is over. Each
// notes its process id in pid_file().
class SleepingInterpreters {
 public:
  SleepingInterpreters() = default;
  ~SleepingInterpreters() { kill_all(); }
  SleepingInterpreters(const SleepingInterpreters&) = delete;
  SleepingInterpreters& operator=(const SleepingInterpreters&) = delete;

  const std::filesystem::path& pid_file() const { return pid_file_; }
  std::vector<pid_t> pids() const;
  // Waits, for 10 seconds at most, until `count` of them have noted theirs.
  void wait_for(std::size_t count) const;
  void kill_all() const;

 private:
  TempDir side_;
  std::filesystem::path pid_file_ = side_ / "pids";
};

}  // namespace kinlist::testing
