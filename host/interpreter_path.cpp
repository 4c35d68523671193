#include "host/interpreter_path.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

namespace kinlist {

std::string find_interpreter(const char* const* environment, const std::string& own_executable) {
  constexpr std::string_view key = "COMSPEC=";
  for (const char* const* entry = environment; entry && *entry; ++entry) {
    if (std::string_view(*entry).starts_with(key)) return std::string(*entry + key.size());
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
