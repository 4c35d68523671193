#pragma once

#include "host/directory_lock.h"
#include "host/run_directory.h"

namespace kinlist {

// The current directory, through the POSIX calls, locked with a
// DirectoryLock.
class PosixRunDirectory final : public RunDirectory {
 public:
  static constexpr std::uint32_t default_lock_wait_ms = 30000;

  explicit PosixRunDirectory(std::uint32_t lock_wait_ms = default_lock_wait_ms);

  // The descriptor that holds the lock, for the batches to share.
  int lock_descriptor() const { return lock_.descriptor(); }

  LockTry try_lock() override;
  std::string lock_problem() const override;
  std::uint32_t lock_wait_ms() const override { return lock_wait_ms_; }
  void release_lock() override { lock_.let_go(); }
  void check_writable() override;
  void remove_entries(const std::function<bool(const std::string&)>& is_leftover) override;
  std::int64_t file_size(const std::string& name) override;
  void remove_file(const std::string& name) override;

 private:
  DirectoryLock lock_;
  std::uint32_t lock_wait_ms_;
};

// The lock wait that the environment entry KINLIST_LOCK_WAIT_MS sets (a
// number of milliseconds, so that the tests need not wait 30 seconds), or
// PosixRunDirectory::default_lock_wait_ms.
std::uint32_t lock_wait_from_environment(const char* const* environment);

// The current directory's absolute path, or "." when the system cannot
// tell.
std::string current_directory_path();

}  // namespace kinlist
