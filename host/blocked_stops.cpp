#include "host/blocked_stops.h"

#include <pthread.h>

#include <initializer_list>

namespace kinlist {

BlockedStops::BlockedStops() {
  sigset_t stops;
  sigemptyset(&stops);
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, stop);
  pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

BlockedStops::~BlockedStops() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace kinlist
