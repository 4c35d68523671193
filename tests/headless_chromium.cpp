#include "headless_chromium.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace kinlist::testing {
namespace {

bool is_executable_file(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> find_chromium() {
  if (const char* chosen = std::getenv("CHROMIUM"); chosen && *chosen) {
    const std::string name = chosen;
    // A setting that names nothing runnable is a mistake to report, not a
    // reason to skip: hand it on and let the start fail.
    if (name.find('/') != std::string::npos) return std::filesystem::path(name);
    return on_path(name).value_or(std::filesystem::path(name));
  }
  for (const char* name : {"chromium", "chromium-browser"}) {
    if (auto found = on_path(name)) return found;
  }
  return std::nullopt;
}

std::string file_url(const std::filesystem::path& file) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char byte : file.string()) {
    const auto c = static_cast<unsigned char>(byte);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

std::vector<std::string> headless_arguments(const std::filesystem::path& profile_dir) {
  std::vector<std::string> arguments = {
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + profile_dir.string(),
  };
  if (::geteuid() == 0) arguments.push_back("--no-sandbox");
  return arguments;
}

ProcessResult dump_dom(const std::filesystem::path& chromium, const std::string& url,
                       const std::filesystem::path& scratch) {
  const std::filesystem::path home = scratch / "home";
  std::filesystem::create_directories(home);
  std::vector<std::string> argv = {chromium.string()};
  for (std::string& argument : headless_arguments(scratch / "profile")) {
    argv.push_back(std::move(argument));
  }
  argv.push_back("--dump-dom");
  argv.push_back(url);

  ProcessOptions options;
  options.env = {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      // Headless needs no display; without one the launcher cannot pop up
      // a message box on the tester's desktop either.
      {"DISPLAY", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
  };
  options.timeout_seconds = 60;
  return run_process(argv, options);
}

}  // namespace kinlist::testing
