#pragma once

// The random numbers of the made-up families: from the standard's fixed
// engine only, since the std:: distributions differ between library
// implementations, so that the same seed gives the same pages on every
// machine.

#include <cstdint>
#include <random>

namespace kinlist::bench {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool percent(int chance) { return below(100) < static_cast<std::uint64_t>(chance); }
  template <typename Table>
  const char* pick(const Table& table) {
    return table[below(table.size())];
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace kinlist::bench
