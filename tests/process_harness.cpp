#include "process_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kinlist::testing {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

UnprivilegedPrograms::UnprivilegedPrograms() {
  fs::permissions(bin_.path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  fs::copy_file(kinlist_binary(), bin_ / "kinlist");
  fs::copy_file(interpreter_binary(), bin_ / "kinlist-cmd");
}

ProcessResult UnprivilegedPrograms::run_kinlist(const TempDir& dir,
                                                const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody),
                                   "--regid=" + std::to_string(nobody), "--clear-groups",
                                   (bin_ / "kinlist").string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_process(argv, {.cwd = dir.path(), .env = kinlist_environment()});
}

bool can_switch_user() {
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) return false;
  for (fs::path dir = fs::temp_directory_path(); !dir.empty(); dir = dir.parent_path()) {
    struct stat status {};
    if (::stat(dir.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (dir == dir.root_path()) break;
  }
  return true;
}

BackgroundKinlist::BackgroundKinlist(const TempDir& dir,
                                     const std::map<std::string, std::optional<std::string>>& env,
                                     const std::vector<std::string>& arguments)
    : out_(side_ / "out"), err_(side_ / "err") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  std::string path = kinlist_binary();
  std::vector<std::string> words = arguments;
  std::vector<char*> argv = {path.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = environment_with(env);
  std::vector<char*> pointers;
  for (std::string& entry : environment) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  const int failed =
      ::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), pointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start kinlist");
}

BackgroundKinlist::~BackgroundKinlist() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void BackgroundKinlist::press_ctrl_c() const { ::kill(-pid_, SIGINT); }

void BackgroundKinlist::send(int signal) const { ::kill(pid_, signal); }

int BackgroundKinlist::wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(1ms);
  }
  return -1;
}

bool lock_is_free(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

bool is_running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] != 'Z';
}

bool all_ended(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (std::none_of(pids.begin(), pids.end(), is_running)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
}

std::vector<pid_t> SleepingInterpreters::pids() const {
  std::vector<pid_t> pids;
  std::ifstream in(pid_file_);
  for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
  return pids;
}

void SleepingInterpreters::wait_for(std::size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (pids().size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
}

void SleepingInterpreters::kill_all() const {
  for (pid_t pid : pids()) ::kill(pid, SIGKILL);
}

}  // namespace kinlist::testing
