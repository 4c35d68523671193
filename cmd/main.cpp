// kinlist-cmd: the command interpreter that kinlist starts to carry out its
// batch files. Only the arguments are handled here.
//
// It is started three times in every run of kinlist, so its start-up is
// kept short: no iostreams (their set-up runs at every start), reports
// written straight to the descriptors.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>

#include "cmd/interpreter.h"
#include "cmd/stop_signals.h"

namespace {

constexpr std::string_view usage_text =
    "kinlist-cmd: the command interpreter of kinlist. It runs a batch file line by\n"
    "line in the current directory and then ends; it starts no other program.\n"
    "\n"
    "Usage: kinlist-cmd /c BATCHFILE\n"
    "       kinlist-cmd --help\n"
    "\n"
    "Commands of a batch file (the command word in any letter case):\n"
    "  dir PATTERN > FILE   write the list of the files matching PATTERN into FILE\n"
    "  copy SOURCE TARGET   copy SOURCE byte for byte to TARGET\n"
    "  del NAME             delete the files that NAME names\n"
    "PATTERN and NAME may hold the wildcards * and ?. Any other line is reported\n"
    "and passed over. Told to stop (SIGTERM, SIGINT, SIGHUP), it removes the file\n"
    "it has not finished writing and ends by that signal.\n"
    "\n"
    "Exit status: 0 when every line ran, 1 when the batch file could not be read\n"
    "or a line failed, 2 for a usage error.\n";

// Writes all of `text` to `fd`; false when it could not.
bool write_text(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// "/c" in either letter case: a COMSPEC setting or a batch may write the
// switch either way.
bool is_run_switch(std::string_view argument) { return argument == "/c" || argument == "/C"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    return write_text(STDOUT_FILENO, usage_text) ? 0 : 1;
  }
  if (argc != 3 || !is_run_switch(argv[1])) {
    if (argc > 1)
      write_text(STDERR_FILENO, "kinlist-cmd: expected /c and the name of a batch file\n\n");
    write_text(STDERR_FILENO, usage_text);
    return 2;
  }
  kinlist::install_stop_handlers();
  try {
    const auto report = [](std::string_view line) { write_text(STDERR_FILENO, line); };
    return kinlist::run_batch_file(argv[2], report) ? 0 : 1;
  } catch (const std::exception& failure) {
    write_text(STDERR_FILENO, "kinlist-cmd: ");
    write_text(STDERR_FILENO, failure.what());
    write_text(STDERR_FILENO, "\n");
    return 1;
  }
}
