#pragma once

// Headless Chromium as a command: found on the machine, started with a
// fresh profile and the flags that keep it off the network, it loads one
// page and prints the DOM it built.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist::testing {

// The browser to run: the program that the environment variable CHROMIUM
// names (a path, or a name looked up on PATH), else "chromium" or
// "chromium-browser" on PATH. Nothing when none is found.
std::optional<std::filesystem::path> find_chromium();

// The file: URL of an absolute path, with every byte outside the unreserved
// characters and "/" percent-encoded.
std::string file_url(const std::filesystem::path& file);

// The arguments after the program's path for a headless run that keeps to
// itself: no GPU, no network of its own (no QUIC, background fetches,
// component updates or sync), the profile in `profile_dir`, and without the
// sandbox when running as root, where Chromium refuses to start with it.
std::vector<std::string> headless_arguments(const std::filesystem::path& profile_dir);

// Loads `url` and returns Chromium's run; its standard output holds the
// serialised DOM. `scratch` (an empty directory) takes the profile and
// stands in for HOME, so that the tester's own settings are neither read
// nor written.
ProcessResult dump_dom(const std::filesystem::path& chromium, const std::string& url,
                       const std::filesystem::path& scratch);

}  // namespace kinlist::testing
