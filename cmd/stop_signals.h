#pragma once

#include <string>

namespace kinlist {

// Told to stop by SIGTERM, SIGINT or SIGHUP, the interpreter removes the
// file it is writing, if any, and then ends by that same signal, so that
// whoever waits for it sees why it ended. A signal that the interpreter was
// started with ignored stays ignored.
void install_stop_handlers();

// The file that a stop removes: named before it is created or emptied, and
// forgotten once it is complete or removed. One file at a time; a name too
// long for any system call is not noted (it cannot be created either).
void note_unfinished_file(const std::string& name);
void forget_unfinished_file();

// Holds the stops back while it lives; one that came meanwhile is taken
// when it ends. So a file can be made and noted as one step: a stop either
// comes before it, when the name holds what it held, or after it, when the
// name holds the new file. Not nested: one lives at a time.
class HeldStops {
 public:
  HeldStops();
  ~HeldStops();
  HeldStops(const HeldStops&) = delete;
  HeldStops& operator=(const HeldStops&) = delete;
};

}  // namespace kinlist
