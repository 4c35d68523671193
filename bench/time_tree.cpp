// time-tree: runs a command and times it until the command and every
// process it started have ended, also those left to run on after the
// command itself has exited (such as a cleanup batch of kinlist that
// outlasts its wait).

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* usage_text =
    "Usage: time-tree DIRECTORY COMMAND [ARGUMENTS...]\n"
    "Runs COMMAND in DIRECTORY, its standard output on /dev/null, and waits for\n"
    "it and for every process it leaves behind. Prints one line: the elapsed\n"
    "milliseconds, the peak memory in KB of COMMAND (with the children it\n"
    "waited for itself), the largest peak of the processes it left behind, and\n"
    "the processor time of them all (user and system) in milliseconds.\n";

double now_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(usage_text, stderr);
    return 2;
  }
  // Orphans of the command come to us instead of to init, so that their
  // end can be waited for.
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("time-tree: prctl");
    return 1;
  }
  const double start = now_ms();
  const pid_t command = ::fork();
  if (command < 0) {
    std::perror("time-tree: fork");
    return 1;
  }
  if (command == 0) {
    if (::chdir(argv[1]) != 0) {
      std::perror("time-tree: chdir");
      ::_exit(127);
    }
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDOUT_FILENO);
    ::execvp(argv[2], argv + 2);
    std::perror("time-tree: exec");
    ::_exit(127);
  }

  int command_status = 0;
  long command_rss_kb = 0;
  long others_rss_kb = 0;
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t ended = ::wait4(-1, &status, 0, &usage);
    if (ended < 0) {
      if (errno == EINTR) continue;
      break;  // ECHILD: nothing is left running
    }
    if (ended == command) {
      command_status = status;
      command_rss_kb = usage.ru_maxrss;
    } else {
      others_rss_kb = std::max(others_rss_kb, usage.ru_maxrss);
    }
  }
  const double elapsed = now_ms() - start;
  rusage all{};
  ::getrusage(RUSAGE_CHILDREN, &all);
  const auto ms = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
  };
  std::printf("%.3f %ld %ld %.3f\n", elapsed, command_rss_kb, others_rss_kb,
              ms(all.ru_utime) + ms(all.ru_stime));
  if (!WIFEXITED(command_status) || WEXITSTATUS(command_status) != 0) {
    std::fprintf(stderr, "time-tree: %s did not end with status 0\n", argv[2]);
    return 1;
  }
  return 0;
}
