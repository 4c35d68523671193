#pragma once

// Helpers shared by the unit and end-to-end tests: scratch directories,
// whole-file reads and writes, and running a real program.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinlist::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes a directory the current one for the lifetime of the object.
class CurrentDir {
 public:
  explicit CurrentDir(const std::filesystem::path& dir);
  ~CurrentDir();
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
// The names of the entries of a directory, sorted.
std::vector<std::string> list_dir(const std::filesystem::path& dir);
// Every regular file of a directory with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir);

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::filesystem::path cwd = {};
  // Entries to set (name -> value); a value of std::nullopt removes the name.
  std::map<std::string, std::optional<std::string>> env = {};
  std::string input = {};
  int timeout_seconds = 60;
  // How the program stands to a terminal: started in the tester's session
  // (with the tester's controlling terminal, if any); in a session of its
  // own without one, as from a desktop launcher; or in a session of its own
  // whose controlling terminal is a new pseudo-terminal, as from a terminal
  // window, with its output still going to the pipes.
  enum class Terminal { inherited, none, pseudo } terminal = Terminal::inherited;
};

using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// This process's environment with `changes` made, as "NAME=VALUE" entries.
std::vector<std::string> environment_with(const EnvironmentChanges& changes);

// Runs a program (argv[0] is its path) and waits for its end.
ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options);

// Calls `done` every 5 ms until it holds, for 10 seconds at most: a bound
// that only catches a hang. Returns whether it held.
bool wait_until(const std::function<bool()>& done);

// Paths of the built programs, set by the build.
std::string kinlist_binary();
std::string interpreter_binary();
std::filesystem::path source_dir();

// The lines a run prints: before the first wait, and before the second.
const std::vector<std::string>& listing_message_lines();
const std::vector<std::string>& copy_message_lines();
// Lines as standard output gets them, each ending with a line feed.
std::string as_printed(const std::vector<std::string>& lines);

// An index.htm as an earlier run of kinlist wrote it, which a run may
// replace: its head lines, a title line holding `title` and a last line
// holding `rest`, which tells it from a new index.
std::string earlier_index(const std::string& title = "the old index", const std::string& rest = "");

// The last line of a run on standard error that wrote an index of `pages`
// pages, each with its info mark and parents.
std::string index_written_line(int pages);

// The run's own temporary files: "temp", "temp" + a slot number, and the
// three batch files. A run overwrites and deletes them.
bool is_temporary_file(const std::string& name);

// The run's temporary files still in `dir`, sorted.
std::vector<std::string> temporary_files_left(const TempDir& dir);

// The environment changes of every run of kinlist in a test: no
// interpreter setting of the tester's (unless `changes` sets COMSPEC), no
// display of the tester's, KINLIST_CMD for the test interpreters that hand
// batches on to kinlist-cmd, then `changes`.
EnvironmentChanges kinlist_environment(EnvironmentChanges changes = {});

// Runs the built kinlist in `dir`, with kinlist_environment(options.env).
ProcessResult run_kinlist(const TempDir& dir, ProcessOptions options = {});
// The same with these arguments.
ProcessResult run_kinlist_with(const TempDir& dir, const std::vector<std::string>& arguments,
                               ProcessOptions options = {});

// Splits text into lines at each line feed, a carriage return before it
// dropped; a last line without a line feed counts as well.
std::vector<std::string> lines_of(const std::string& text);

// The chart of an index.htm: the text of each cell that shows something
// (after its font and paragraph tags), by its row and column, counted
// from 1.
std::map<std::pair<int, int>, std::string> chart_cells(const std::string& index);

// Splits bytes into lines at each CR LF; the text after the last CR LF, if
// any, is the last element.
std::vector<std::string> crlf_lines(const std::string& bytes);

}  // namespace kinlist::testing
