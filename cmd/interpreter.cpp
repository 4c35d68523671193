#include "cmd/interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <variant>

#include "cmd/batch_line.h"
#include "cmd/copy_command.h"
#include "cmd/delete_command.h"
#include "cmd/list_command.h"
#include "cmd/problems.h"

namespace kinlist {
namespace {

// The whole batch is read before its first line runs, so that a batch may
// delete itself (the cleanup batch does, last) and still run to its end.
// Returns the problem, or nothing when `text` holds the whole batch.
std::optional<std::string> read_batch(const std::string& batch, std::string& text) {
  // O_NONBLOCK and the check for a regular file: a batch name that turns
  // out to be a FIFO must not keep the interpreter waiting.
  const int fd = ::open(batch.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return system_problem("cannot read the batch file", batch, errno);
  std::optional<std::string> problem;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    problem = system_problem("cannot read the batch file", batch, errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = "cannot read the batch file \"" + batch + "\": it is not a regular file";
  } else {
    text.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[65536];
  while (!problem) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      problem = system_problem("cannot read the batch file", batch, errno);
    }
  }
  ::close(fd);
  return problem;
}

// Carries out one line. What del lines read of the directory is kept for
// the next del line and dropped by any other command, which may change it.
struct CommandRunner {
  DeletionView& deletions;

  Problems operator()(const EmptyLine&) const { return {}; }
  Problems operator()(const ListCommand& command) const {
    deletions.forget();
    return run_list_command(command);
  }
  Problems operator()(const CopyCommand& command) const {
    deletions.forget();
    return run_copy_command(command);
  }
  Problems operator()(const DeleteCommand& command) const {
    return run_delete_command(command, deletions);
  }
  Problems operator()(const UnknownLine& line) const { return {line.problem}; }
};

}  // namespace

bool run_batch_file(const std::string& batch, const ReportLine& report) {
  std::string text;
  if (const auto problem = read_batch(batch, text)) {
    report("kinlist-cmd: " + *problem + '\n');
    return false;
  }
  bool all_ran = true;
  std::size_t number = 0;
  DeletionView deletions;
  for (std::string_view line : split_batch_lines(text)) {
    ++number;
    const Problems problems = std::visit(CommandRunner{deletions}, parse_batch_line(line));
    if (problems.empty()) continue;
    all_ran = false;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The form "file:line: ..." that editors and terminals know how to
    // follow, with the line as written, so it can be found in the batch.
    for (const std::string& problem : problems) {
      std::string report_line = batch + ':' + std::to_string(number) + ": ";
      report_line += line;
      report_line += ": " + problem + '\n';
      report(report_line);
    }
  }
  return all_ran;
}

}  // namespace kinlist
