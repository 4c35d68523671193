#pragma once

// What the tests of the real readers of kinlist's files share: where a
// reader is found, and the rule that a reader's test is skipped only where
// the reader is not installed, and fails instead where
// KINLIST_READERS_REQUIRED is set (by .ci/run, whose set-up installs them),
// so that in CI the test cannot pass without the readers having read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace kinlist::testing {

// The path of a program on PATH; empty where there is none.
inline std::string program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? "" : path;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, end)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return "";
}

inline bool readers_required() {
  const char* required = std::getenv("KINLIST_READERS_REQUIRED");
  return required != nullptr && *required != '\0';
}

}  // namespace kinlist::testing

// Skips the test where a reader is missing, or fails it where the readers
// are required.
#define SKIP_UNLESS_INSTALLED(installed, missing)                \
  do {                                                           \
    if (!(installed)) {                                          \
      if (::kinlist::testing::readers_required())                \
        FAIL() << (missing) << ", but the readers are required"; \
      GTEST_SKIP() << (missing);                                 \
    }                                                            \
  } while (false)
