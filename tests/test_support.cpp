#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "pages/working_files.h"

extern char** environ;

namespace kinlist::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kinlist-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave directories without write permission behind.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

CurrentDir::CurrentDir(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

CurrentDir::~CurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> list_dir(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      files[entry.path().filename().string()] = read_file(entry.path());
    }
  }
  return files;
}

std::vector<std::string> environment_with(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options) {
  int out_pipe[2], err_pipe[2], in_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0 ||
      ::pipe2(in_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  if (!options.cwd.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  int terminal = -1;  // the pseudo-terminal's master side
  if (options.terminal != ProcessOptions::Terminal::inherited) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  }
  if (options.terminal == ProcessOptions::Terminal::pseudo) {
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    // A session leader without a terminal that opens one without O_NOCTTY
    // gets it as its controlling terminal; the descriptor itself is not
    // needed after that.
    posix_spawn_file_actions_addopen(&actions, 3, ::ptsname(terminal), O_RDWR, 0);
    posix_spawn_file_actions_addclose(&actions, 3);
  }
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(options.env);
  auto arg_pointers = pointers(args);
  auto env_pointers = pointers(env);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, args[0].c_str(), &actions, &attributes,
                                   arg_pointers.data(), env_pointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (failed) {
    ::close(in_pipe[1]);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    if (terminal >= 0) ::close(terminal);
    throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
  }
  // Feed the input and drain both outputs together, so that neither side
  // blocks on a full pipe.
  ProcessResult result;
  std::size_t fed = 0;
  if (options.input.empty()) {
    ::close(in_pipe[1]);
    in_pipe[1] = -1;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  int open_outputs = 2;
  while (open_outputs > 0) {
    pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, in_pipe[1] >= 0 ? 3 : 2, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(fds[i].fd);
        (i == 0 ? out_pipe[0] : err_pipe[0]) = -1;
        --open_outputs;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      }
    }
    if (in_pipe[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put =
          ::write(in_pipe[1], options.input.data() + fed, options.input.size() - fed);
      if (put > 0) fed += static_cast<std::size_t>(put);
      if (put <= 0 || fed == options.input.size()) {
        ::close(in_pipe[1]);
        in_pipe[1] = -1;
      }
    }
  }
  for (int fd : {out_pipe[0], err_pipe[0], in_pipe[1]}) {
    if (fd >= 0) ::close(fd);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The terminal stays open until the program has ended, so that it does
  // not lose its controlling terminal (and get SIGHUP) on the way.
  if (terminal >= 0) ::close(terminal);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool wait_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string kinlist_binary() { return KINLIST_BINARY; }
std::string interpreter_binary() { return KINLIST_CMD_BINARY; }
std::filesystem::path source_dir() { return KINLIST_SOURCE_DIR; }

const std::vector<std::string>& listing_message_lines() {
  static const std::vector<std::string> lines = {
      "",
      " Temporary copies of the pages are made for info-check.",
      " So wait a moment until this has been finished.",
      "",
  };
  return lines;
}

const std::vector<std::string>& copy_message_lines() {
  static const std::vector<std::string> lines = {
      " The output will be a file with the name index.htm.",
      " This file will refer to all the existing genealogy *.htm files,",
      " order them by date_label and mark the ones with extra information.",
      "",
      " Also a table of the last six generations will be in index.htm.",
  };
  return lines;
}

std::string as_printed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string earlier_index(const std::string& title, const std::string& rest) {
  return "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\nINDEX " + title +
         "<BR>\r\n<HR>\r\n" + rest + "</HTML>\r\n";
}

std::string index_written_line(int pages) {
  return "kinlist: index.htm was written: it lists " + std::to_string(pages) +
         (pages == 1 ? " page.\n" : " pages.\n");
}

bool is_temporary_file(const std::string& name) {
  for (const char* run_file :
       {listing_file_name, listing_batch_name, copy_batch_name, cleanup_batch_name}) {
    if (name == run_file) return true;
  }
  // The working copies: "temp" and a slot number.
  return name.starts_with("temp") && name.size() > 4 &&
         name.find_first_not_of("0123456789", 4) == std::string::npos;
}

std::vector<std::string> temporary_files_left(const TempDir& dir) {
  std::vector<std::string> left;
  for (const std::string& name : list_dir(dir.path())) {
    if (is_temporary_file(name)) left.push_back(name);
  }
  return left;
}

EnvironmentChanges kinlist_environment(EnvironmentChanges changes) {
  // The run must not depend on the tester's own interpreter setting, nor
  // open a window on the tester's desktop: these runs read standard output.
  if (!changes.contains("COMSPEC")) changes["COMSPEC"] = std::nullopt;
  if (!changes.contains("DISPLAY")) changes["DISPLAY"] = std::nullopt;
  if (!changes.contains("KINLIST_CMD")) changes["KINLIST_CMD"] = interpreter_binary();
  return changes;
}

ProcessResult run_kinlist(const TempDir& dir, ProcessOptions options) {
  return run_kinlist_with(dir, {}, std::move(options));
}

ProcessResult run_kinlist_with(const TempDir& dir, const std::vector<std::string>& arguments,
                               ProcessOptions options) {
  options.cwd = dir.path();
  options.env = kinlist_environment(std::move(options.env));
  std::vector<std::string> argv = {kinlist_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_process(argv, options);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

std::map<std::pair<int, int>, std::string> chart_cells(const std::string& index) {
  std::map<std::pair<int, int>, std::string> cells;
  int row = 0;
  int column = 0;
  for (const std::string& line : lines_of(index)) {
    if (line == "<TR>") {
      ++row;
      column = 0;
    } else if (line.starts_with("<TD")) {
      ++column;
    } else if (row > 0 && line.starts_with("<FONT FACE=\"Arial\" SIZE=1><P>")) {
      std::string text = line.substr(29);
      if (text != " </TD>") cells[{row, column}] = text;
    }
  }
  return cells;
}

std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace kinlist::testing
