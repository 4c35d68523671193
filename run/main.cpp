// kinlist: writes "index.htm" for the family pages of the current directory,
// or of the directory that -C names, and with --charts the charts folder;
// with --check it only reports what a run would make of the pages, and with
// --gedcom it writes the family as a GEDCOM file instead.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <ostream>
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
#include "host/text_output.h"
#include "pages/working_files.h"
#include "run/chart_folder.h"
#include "run/check_driver.h"
#include "run/driver.h"
#include "run/gedcom_export.h"
#include "run/options.h"
#include "run/relation_query.h"
#include "run/x11_window_events.h"
#include "window/program_window.h"

extern char** environ;

namespace {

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

// A text and its line end on standard error, after what standard output
// holds.
void say_on_standard_error(const std::string& text) {
  kinlist::FileTextOutput(stderr, stdout).write(text + "\n");
}

// Standard output and standard error as std::ostream, for the paths that
// write with <<, made only when one of them runs. Standard error writes
// each piece as it comes, after standard output, as std::cerr does; tied to
// it, it flushes standard output through its stream, so that a failure to
// write the output is the output's to tell.
struct StandardStreams {
  kinlist::FileStreamBuffer out_buffer{stdout};
  kinlist::FileTextOutput errors_output{stderr, stdout};
  kinlist::TextOutputBuffer errors_buffer{errors_output};
  std::ostream out{&out_buffer};
  std::ostream errors{&errors_buffer};

  StandardStreams() { errors.tie(&out); }
};

// The report of a check that ran out of memory; it writes nothing.
constexpr const char* out_of_memory_check_report =
    "kinlist: there is not enough memory to check the pages\nRuntime Error -012\n";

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
    say_on_standard_error(kinlist::error_report_text(error));
    return 1;
  } catch (const std::bad_alloc&) {
    std::fputs(out_of_memory_check_report, stderr);
    return 1;
  }
}

// kinlist --relation A B: how B is related to A on standard output. The
// pages are read through a file system that refuses every write.
int print_relation(const kinlist::Options& options) {
  ::signal(SIGPIPE, SIG_IGN);
  kinlist::PosixFileSystem posix;
  kinlist::ReadOnlyFileSystem files(posix);
  kinlist::TextChannels channels(files);
  StandardStreams streams;
  try {
    kinlist::RelationHost host{channels, files, streams.out, streams.errors};
    const int status = kinlist::print_relation(
        host, {options.relation.at(0), options.relation.at(1), options.language});
    streams.out << std::flush;
    if (!streams.out) {
      streams.errors << "kinlist: write error: the output could not be written" << std::endl;
      return 1;
    }
    return status;
  } catch (const kinlist::RunError& error) {
    streams.errors << kinlist::error_report_text(error) << std::endl;
    return 1;
  }
}

// A host primitive failed: the report on standard error and in the window,
// every channel closed, and a file not written whole left out, so that the
// old one stays in its place. Returns the exit status, 1.
int end_with_report(const kinlist::ProgramWindow& window, kinlist::TextChannels& channels,
                    const kinlist::RunError& error) {
  const std::string report = kinlist::error_report_text(error);
  say_on_standard_error(report);
  kinlist::show_error_report(window, report);
  channels.abandon_replacements();
  try {
    channels.close_all_channels();
  } catch (const kinlist::RunError&) {
    // Every channel is closed all the same; the first failure was reported.
  }
  window.surface->close();
  return 1;
}

// The report of a run that ran out of memory, in words that need none.
constexpr const char* out_of_memory_report =
    "kinlist: there is not enough memory to go on, so the run was ended; every file that it "
    "had not written whole was left as it was\nRuntime Error -012";

// The run ran out of memory (std::bad_alloc): the report, made without
// taking any, and every channel given up, as for end_with_report(), so that
// the old files stay in their places. Returns the exit status, 1.
int end_out_of_memory(const kinlist::ProgramWindow& window, kinlist::TextChannels& channels) {
  std::fputs(out_of_memory_report, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  channels.abandon_replacements();
  try {
    kinlist::show_error_report(window, out_of_memory_report);
    channels.close_all_channels();
  } catch (...) {
    // Every channel is closed all the same; the report was made.
  }
  window.surface->close();
  return 1;
}

// The year of today's date, from which the people who may be alive count.
std::int32_t current_year() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// kinlist --gedcom: the family file and nothing else, no batch, under the
// lock of the pages' directory. When the file goes to standard output, the
// window's lines go to standard error.
int export_family(const kinlist::Options& options) {
  ::signal(SIGPIPE, SIG_IGN);
  std::FILE* lines = options.gedcom_file == kinlist::gedcom_standard_output ? stderr : stdout;
  kinlist::PosixFileSystem files;
  kinlist::TextChannels channels(files);
  kinlist::PosixDirectoryLock lock(kinlist::lock_wait_from_environment(environ));
  const kinlist::ProgramWindow window = kinlist::open_program_window(
      lines, ::isatty(::fileno(lines)) == 1, kinlist::has_controlling_terminal());
  const auto events = kinlist::x11_window_events(window);
  kinlist::SystemWaitHost waits(nullptr, events.get());
  try {
    kinlist::GedcomRequest request;
    request.file = options.gedcom_file;
    request.replace_foreign = options.replace_gedcom;
    request.living = options.living;
    request.current_year = current_year();
    request.pages_folder = kinlist::pages_folder_seen_from(request.file, true);
    request.pages_folder_at_name = kinlist::pages_folder_seen_from(request.file, false);
    StandardStreams streams;
    kinlist::GedcomExportHost host{channels, files, *window.surface, streams.errors, streams.out,
                                   lock,     waits};
    return kinlist::export_gedcom(host, request);
  } catch (const kinlist::RunError& error) {
    return end_with_report(window, channels, error);
  } catch (const std::bad_alloc&) {
    return end_out_of_memory(window, channels);
  }
}

// A run: the index, and with --charts the charts folder, through the
// batches that the interpreter carries out, under the directory's lock.
int make_index(const kinlist::Options& options) {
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
  const auto events = kinlist::x11_window_events(window);
  kinlist::SystemWaitHost waits(&batches, events.get());
  kinlist::FileTextOutput errors(stderr, stdout);
  kinlist::RunHost host{channels, files, batches, waits, *window.surface, errors, lock};
  kinlist::ChartFolder chart_folder(
      files, channels, kinlist::chart_temporary_prefix + std::to_string(::getpid()),
      {options.generations.value_or(kinlist::ChartOptions{}.generations), options.relative_to,
       options.language});

  try {
    return kinlist::run_kinlist(host,
                                {options.charts ? &chart_folder : nullptr, options.replace_index});
  } catch (const kinlist::RunError& error) {
    return end_with_report(window, channels, error);
  } catch (const std::bad_alloc&) {
    return end_out_of_memory(window, channels);
  }
}

// Whether an argument that is no option names a folder (a link to one
// counts), for the answer that it was meant for -C.
bool is_folder(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const kinlist::ParsedOptions parsed = kinlist::parse_options(arguments);
  if (!parsed.error.empty()) {
    const std::string line = kinlist::argument_error_line(
        arguments, parsed, parsed.stray_argument && is_folder(arguments[*parsed.stray_argument]));
    std::fprintf(stderr, "%s\n", line.c_str());
    // Started from the desktop's menu, the desktop entry's "kinlist -C %f"
    // has no folder to name; a desktop user sees no standard error.
    if (parsed.directory_missing) {
      kinlist::show_early_notice(kinlist::how_to_start_text(), kinlist::has_controlling_terminal());
    } else {
      kinlist::show_early_failure(line, kinlist::has_controlling_terminal());
    }
    return 2;
  }
  if (parsed.options.request == kinlist::Request::help) {
    errno = 0;
    std::fputs(kinlist::usage_text().c_str(), stdout);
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
      // Started from the desktop (a folder's menu in the file manager),
      // the user sees no standard error.
      kinlist::show_early_failure(failure, kinlist::has_controlling_terminal());
      return 2;
    }
  }

  if (parsed.options.check) return check_current_directory();
  if (!parsed.options.relation.empty()) return print_relation(parsed.options);
  if (parsed.options.gedcom) return export_family(parsed.options);
  return make_index(parsed.options);
}
