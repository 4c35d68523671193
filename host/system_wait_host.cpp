#include "host/system_wait_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "host/batch_runner.h"
#include "host/window_events.h"

namespace kinlist {
namespace {

std::atomic<bool> break_seen{false};
// Written by the signal handler, so that a sleep wakes up at once.
int wake_pipe[2] = {-1, -1};
struct sigaction previous_action {};

// How long to sleep at a time when the batch's end cannot be watched.
constexpr int batch_poll_ms = 5;

extern "C" void on_interrupt(int) {
  break_seen.store(true);
  if (wake_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  }
}

void drain_wake_pipe() {
  char bytes[64];
  while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

SystemWaitHost::SystemWaitHost(BatchRunner* batches, WindowEvents* window)
    : batches_(batches), window_(window) {
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleep ends on the signal
  ::sigaction(SIGINT, &action, &previous_action);
}

SystemWaitHost::~SystemWaitHost() { ::sigaction(SIGINT, &previous_action, nullptr); }

std::uint32_t SystemWaitHost::now_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
                  static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
  return static_cast<std::uint32_t>(ms);
}

// A SIGINT that comes while the stops are held back stays pending, and
// its handler runs only once they are let go: it is looked for too, so
// that a run hears it while it writes a file whole.
bool SystemWaitHost::break_pressed() {
  const bool in_window = window_ && window_->take_break();
  const bool in_terminal = break_seen.exchange(false);
  sigset_t pending;
  sigemptyset(&pending);
  const bool held_back = ::sigpending(&pending) == 0 && sigismember(&pending, SIGINT) == 1;
  return in_window || in_terminal || held_back;
}

void SystemWaitHost::serve_window() {
  if (window_) window_->process_events();
}

void SystemWaitHost::sleep(std::uint32_t ms, bool watch_batch) {
  pollfd watched[3];
  nfds_t count = 0;
  if (wake_pipe[0] >= 0) watched[count++] = {wake_pipe[0], POLLIN, 0};
  int timeout = static_cast<int>(std::min<std::uint32_t>(ms, INT_MAX));
  if (watch_batch && batches_ != nullptr) {
    const int end_fd = batches_->last_batch_end_fd();
    if (end_fd >= 0) {
      watched[count++] = {end_fd, POLLIN, 0};
    } else if (!batches_->last_batch_ended()) {
      timeout = std::min(timeout, batch_poll_ms);
    }
  }
  if (window_ && window_->event_fd() >= 0) watched[count++] = {window_->event_fd(), POLLIN, 0};
  if (::poll(watched, count, timeout) > 0 && wake_pipe[0] >= 0) drain_wake_pipe();
}

}  // namespace kinlist
