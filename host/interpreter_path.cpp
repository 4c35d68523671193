#include "host/interpreter_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace kinlist {
namespace {

// The search path of a shell whose PATH is not set (the system's default).
constexpr const char* default_path = "/bin:/usr/bin";

// The value of the first entry named exactly `name`, or null.
const char* environment_value(const char* const* environment, std::string_view name) {
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') {
      return *entry + name.size() + 1;
    }
  }
  return nullptr;
}

}  // namespace

std::string search_path(const std::string& name, const std::string& path,
                        const std::function<bool(const std::string&)>& is_program) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    const std::string directory = path.substr(start, end == std::string::npos ? end : end - start);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (is_program(candidate)) return candidate;
    if (end == std::string::npos) return name;
    start = end + 1;
  }
}

bool is_program_file(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

std::string find_interpreter(const char* const* environment, const std::string& own_executable) {
  const char* comspec = environment_value(environment, "COMSPEC");
  if (comspec && *comspec) {
    const std::string named = comspec;
    if (named.find('/') != std::string::npos) return named;
    const char* path = environment_value(environment, "PATH");
    return search_path(named, path ? path : default_path, is_program_file);
  }
  const auto slash = own_executable.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? std::string() : own_executable.substr(0, slash + 1);
  return directory + "kinlist-cmd";
}

std::string own_executable_path() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace kinlist
