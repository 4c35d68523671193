#include "cmd/stop_signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace kinlist {
namespace {

constexpr int stop_signals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler reads these while the interpreter may be in the middle of
// changing them: the name is complete before `noted` is set, and `noted` is
// cleared before the name changes.
char unfinished_name[PATH_MAX];
volatile std::sig_atomic_t noted = 0;

// While a HeldStops lives, a stop is only written down here and taken when
// it ends. A flag costs no system call, where holding the signals back with
// sigprocmask() would cost two for every file made.
volatile std::sig_atomic_t holding = 0;
volatile std::sig_atomic_t held_signal = 0;

// Only async-signal-safe calls. The handler does not return to the
// interrupted code: it removes the noted file, puts back the default action
// and raises the signal again, which ends the process as soon as the handler
// returns and the signal is unblocked. So a read or write that blocks on a
// slow file system is left as it stands, whether or not the system would
// restart it.
void stop(int signal_number) {
  if (holding) {
    held_signal = signal_number;
    return;
  }
  if (noted) ::unlink(unfinished_name);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
}

}  // namespace

void install_stop_handlers() {
  for (const int signal_number : stop_signals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = stop;
    // Every stop signal is held back while the handler runs, so that a
    // second one cannot cut the first short.
    sigemptyset(&action.sa_mask);
    for (const int other : stop_signals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

void note_unfinished_file(const std::string& name) {
  forget_unfinished_file();
  if (name.size() >= sizeof unfinished_name) return;
  std::memcpy(unfinished_name, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  noted = 1;
}

void forget_unfinished_file() {
  noted = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

HeldStops::HeldStops() {
  holding = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// A stop that comes after `holding` is cleared runs the handler by itself;
// one that came before it was written down and is taken here.
HeldStops::~HeldStops() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  holding = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (const int signal_number = held_signal) stop(signal_number);
}

}  // namespace kinlist
