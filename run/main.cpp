// kinlist: writes "index.htm" for the family pages of the current directory,
// or of the directory that -C names.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "host/controlling_terminal.h"
#include "host/directory_entries.h"
#include "host/error_report.h"
#include "host/interpreter_path.h"
#include "host/posix_directory_lock.h"
#include "host/posix_file_system.h"
#include "host/process_batch_runner.h"
#include "host/read_only_file_system.h"
#include "host/system_wait_host.h"
#include "host/text_channels.h"
#include "run/chart_folder.h"
#include "run/desktop_events.h"
#include "run/directory_check.h"
#include "run/driver.h"
#include "run/options.h"
#include "run/working_files.h"
#include "window/program_window.h"

extern char** environ;

namespace {

constexpr const char* usage_text = R"(Usage: kinlist [-C DIR] [--charts | --check]
  or:  kinlist --help | --version
Write index.htm for the family-history pages of the current directory: a
link to every page in name (and so date) order, an info mark on each page
with lines in its residence and documents sections, and a pedigree chart
of six generations built from the parent links in the pages.

Run it with no arguments in the directory of the pages, or name that
directory with -C. A file manager's "Open With kinlist" on a folder runs
kinlist -C FOLDER, through the desktop entry kinlist.desktop, whose second
action runs kinlist --charts -C FOLDER.

  -C, --directory=DIR  work in DIR, as if started there; each further -C is
                       taken from the one before
      --charts         also write the folder kinlist-charts: for every page
                       a chart of six generations with that page as its
                       root, in which each ancestor with a page links to
                       their own chart, and kinlist-charts/index.htm, the
                       list of all charts; index.htm stays the same
      --check          only read the pages and kinlist.txt and report, one
                       finding a line, what a run would do with them that
                       was probably not meant, and how to put it right;
                       writes no file and starts no program
      --help           display this help and exit
      --version        output version information and exit

Findings of --check, in page order and then line order, in the form that
editors jump to, then one summary line "N pages checked, M warnings":
  FILE:LINE: warning: TEXT   that line of FILE is the cause
  FILE: warning: TEXT        the file as a whole (.: the directory)
  FILE: note: TEXT           worth knowing but not wrong, such as the page
                             the chart starts from; not a warning
For example (each finding is one line; folded here):
  $ kinlist --check
  1898-03-14_jan_de_vries.htm:10: warning: "<B>parents</B>" is not read as
    the "parents" heading; write "<b>parents" exactly: ...
  ...
  23 pages checked, 20 warnings

Files, all in the directory worked in:
  *.htm          the pages, only read; left out are names holding
                 index.htm, leeg.htm or afscheid_qor.htm, and .HTM
  index.htm      the index, written anew by every run; a run that fails
                 or is killed leaves the old one whole
  kinlist.txt    optional settings: line N replaces label N, taken whole
                   1  title               default: empty
                   2  subtitle            default: empty
                   3  info label          default: lines info
                   4  parents heading     default: parents
                   5  (not used)          default: married with
                   6  (not used)          default: children
                   7  residence heading   default: residence and occupations
                   8  documents heading   default: documents
                   9  chart heading       default: quarter schedule
  temp, temp0 to temp600, dir.bat, dir2.bat, dir3.bat
                 working files, overwritten and then deleted by every run;
                 keep no files of your own under these names (--check
                 warns about any it finds)
  kinlist-charts/
                 with --charts: kinlist's own folder, replaced whole by
                 each run with --charts (written as .kinlist-charts-PID,
                 then renamed); a run stops, changing nothing, while the
                 folder holds a file that kinlist did not write there

Limits: at most 601 pages; lines are read in pieces of 261 bytes; links to
parents must match the page names exactly, letter case included.

Environment:
  COMSPEC        the program that runs the batch files, started as
                 COMSPEC /c FILE; without it, kinlist-cmd beside kinlist
  DISPLAY        when kinlist is not started from a terminal (from the
                 desktop, say), its lines go to a window on this X display

One run at a time works in a directory: a second one waits for the first
to end, for 30 seconds at most.

Exit status:
  0  index.htm was written, with every page's info mark and parents (and,
     with --charts, kinlist-charts); with --check: no warning
  1  the run failed, or could not do its whole work: another run kept the
     directory, no directory listing was made, the copies of the pages were
     not finished in time, a file could not be read or written, or
     kinlist-charts holds files that kinlist did not write; standard error
     says why; with --check: warnings, or the directory could not be read
  2  wrong argument, or a directory of -C that cannot be entered

See kinlist(1) for how a page must be written for its parents, residence
and documents sections to be found.
)";

constexpr const char* version_text = R"(kinlist %s
Copyright (c) 2026 the kinlist authors
MIT licence: the file LICENSE, installed as share/doc/kinlist/copyright.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";

// Ends the output of --help or --version: status 1 with a message when it
// could not all be written (a full disk, a closed output), as GNU programs
// do. The caller clears errno before the output starts, so that a write
// that failed while the text went out, before the flush, is named too.
int finish_output() {
  const int while_writing = errno;
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno != 0 ? errno : while_writing;
  std::fprintf(stderr, "kinlist: write error: %s\n",
               error != 0 ? std::strerror(error) : "the output could not be written");
  return 1;
}

// kinlist --check: the findings on standard output, the exit status from
// the warnings. The pages are read through a file system that refuses
// every write.
int check_current_directory() {
  kinlist::PosixFileSystem posix;
  kinlist::ReadOnlyFileSystem files(posix);
  try {
    const kinlist::CheckReport report =
        kinlist::check_directory(files, kinlist::current_directory_entries());
    errno = 0;
    for (const std::string& line : kinlist::report_lines(report)) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
    }
    const int written = finish_output();
    return written != 0 ? written : kinlist::check_status(report);
  } catch (const kinlist::RunError& error) {
    std::cerr << kinlist::error_report_text(error) << std::endl;
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const kinlist::ParsedOptions parsed =
      kinlist::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kinlist: %s (see kinlist --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.request == kinlist::Request::help) {
    errno = 0;
    std::fputs(usage_text, stdout);
    return finish_output();
  }
  if (parsed.options.request == kinlist::Request::version) {
    errno = 0;
    std::printf(version_text, KINLIST_VERSION);
    return finish_output();
  }
  // Into the directory to work in, before anything is read or written.
  for (const std::string& directory : parsed.options.directories) {
    if (::chdir(directory.c_str()) != 0) {
      const std::string failure =
          "kinlist: cannot work in the directory '" + directory + "': " + std::strerror(errno);
      std::fprintf(stderr, "%s\n", failure.c_str());
      // Started from the desktop ("Open With kinlist" on a folder), the
      // user sees no standard error.
      kinlist::show_early_failure(failure, kinlist::has_controlling_terminal());
      return 2;
    }
  }

  if (parsed.options.check) return check_current_directory();

  // A reader of our output that goes away must not end the run.
  ::signal(SIGPIPE, SIG_IGN);

  kinlist::PosixFileSystem files;
  kinlist::TextChannels channels(files);
  kinlist::PosixDirectoryLock lock(kinlist::lock_wait_from_environment(environ));
  kinlist::ProcessBatchRunner batches(
      kinlist::find_interpreter(environ, kinlist::own_executable_path()));
  // Every batch shares the directory's lock, which so lasts until the last
  // of them has ended, even one that runs on after kinlist.
  batches.pass_on_descriptor(lock.descriptor());
  const kinlist::ProgramWindow window = kinlist::open_program_window(
      stdout, ::isatty(STDOUT_FILENO) == 1, kinlist::has_controlling_terminal());
  const auto events = kinlist::desktop_events(window);
  kinlist::SystemWaitHost waits(batches, events.get());
  kinlist::RunHost host{channels, files, batches, waits, *window.surface, std::cerr, lock};
  kinlist::ChartFolder chart_folder(files, channels,
                                    kinlist::chart_temporary_prefix + std::to_string(::getpid()));

  try {
    return kinlist::run_kinlist(host, parsed.options.charts ? &chart_folder : nullptr);
  } catch (const kinlist::RunError& error) {
    const std::string report = kinlist::error_report_text(error);
    std::cerr << report << std::endl;
    kinlist::show_error_report(window, report);
    // An index not written whole leaves the old one in its place.
    channels.abandon_replacements();
    try {
      channels.close_all_channels();
    } catch (const kinlist::RunError&) {
      // Every channel is closed all the same; the first failure was reported.
    }
    window.surface->close();
    return 1;
  }
}
