#pragma once

// What the fuzz targets share: the check of an invariant, which stops the
// run at once so that libFuzzer keeps the input (and the replay of the
// seeds fails), and the entry point every target defines.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kinlist::fuzz {

[[noreturn]] inline void invariant_broken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kinlist::fuzz

#define FUZZ_CHECK(condition)         \
  ((condition) ? static_cast<void>(0) \
               : ::kinlist::fuzz::invariant_broken(#condition, __FILE__, __LINE__))

// A place the run must never reach; `what` says which invariant it breaks.
#define FUZZ_FAIL(what) ::kinlist::fuzz::invariant_broken(what, __FILE__, __LINE__)
