#pragma once

#include <stdexcept>
#include <string>

namespace kinlist {

// A failure of a host primitive. It carries the run-time error number that
// the report shows and a sentence, in plain words, of what failed on which
// file. Only main() catches it: the report is shown and the run ends.
class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  int number() const { return number_; }

 private:
  int number_;
};

// The error numbers the text channels and their files raise.
namespace error_number {
inline constexpr int cannot_open = -2;
inline constexpr int read_past_end = 62;
inline constexpr int io_error = -13;
inline constexpr int disk_full = -28;
inline constexpr int no_channel_free = -12;
inline constexpr int channel_open = 22;
inline constexpr int channel_not_open = 24;
inline constexpr int bad_channel_number = 21;
}  // namespace error_number

}  // namespace kinlist
