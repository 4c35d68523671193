// kinlist: writes "index.htm" for the family pages of the current directory.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "host/error_report.h"
#include "host/interpreter_path.h"
#include "host/posix_file_system.h"
#include "host/process_batch_runner.h"
#include "host/text_channels.h"
#include "run/driver.h"
#include "run/program_window.h"
#include "run/system_wait_host.h"

extern char** environ;

namespace {

constexpr const char* usage_text =
    "Usage: kinlist [--help | --version]\n"
    "\n"
    "Run in a directory of family pages (*.htm, each name beginning with a date\n"
    "label), kinlist writes index.htm: a link to every page in name order, an\n"
    "info mark on each page with residence or documents lines, and a chart of\n"
    "six generations from the parent links in the pages.\n"
    "\n"
    "It reads the optional settings file kinlist.txt, whose lines 1 to 9 replace\n"
    "the labels: title, subtitle, info label (\"lines info\"), parents heading\n"
    "(\"parents\"), \"married with\", \"children\", residence heading (\"residence\n"
    "and occupations\"), documents heading (\"documents\"), chart heading\n"
    "(\"quarter schedule\").\n"
    "\n"
    "While it runs it writes and deletes the files temp, temp0 to temp600,\n"
    "dir.bat, dir2.bat and dir3.bat in the directory; the batch files are run by\n"
    "kinlist-cmd, found beside kinlist, or by the program named by COMSPEC.\n"
    "\n"
    "Exit status: 0 when index.htm was written, 1 when the run failed, 2 for a\n"
    "wrong argument.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::fputs(usage_text, stdout);
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::printf("kinlist %s\n", KINLIST_VERSION);
      return 0;
    }
    std::fprintf(stderr, "kinlist: unexpected argument '%s'; kinlist takes none (see kinlist --help)\n",
                 argv[1]);
    return 2;
  }

  // A reader of our output that goes away must not end the run.
  ::signal(SIGPIPE, SIG_IGN);

  kinlist::PosixFileSystem files;
  kinlist::TextChannels channels(files);
  kinlist::ProcessBatchRunner batches(
      kinlist::find_interpreter(environ, kinlist::own_executable_path()));
  const kinlist::ProgramWindow window =
      kinlist::open_program_window(stdout, ::isatty(STDOUT_FILENO) == 1);
  kinlist::SystemWaitHost waits(batches, window.events);
  kinlist::RunHost host{channels, batches, waits, *window.surface, std::cerr};

  try {
    return kinlist::run_kinlist(host);
  } catch (const kinlist::RunError& error) {
    const std::string report = kinlist::error_report_text(error);
    std::cerr << report << std::endl;
    kinlist::show_error_report(window, report);
    try {
      channels.close_all_channels();
    } catch (const kinlist::RunError&) {
      // Every channel is closed all the same; the first failure was reported.
    }
    window.surface->close();
    return 1;
  }
}
