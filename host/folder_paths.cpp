#include "host/folder_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kinlist {
namespace {

// The names of a real path, "/home/ann" as "home" and "ann".
std::vector<std::string_view> path_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t end = std::min(path.find('/'), path.size());
    if (end > 0) parts.push_back(path.substr(0, end));
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return parts;
}

}  // namespace

std::optional<std::string> real_folder_path(const std::string& folder, int& error) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                         &std::free);
  if (!real) {
    error = errno;
    return std::nullopt;
  }
  return std::string(real.get());
}

std::string path_between_folders(std::string_view from, std::string_view to) {
  const std::vector<std::string_view> from_parts = path_parts(from);
  const std::vector<std::string_view> to_parts = path_parts(to);
  std::size_t shared = 0;
  while (shared < from_parts.size() && shared < to_parts.size() &&
         from_parts[shared] == to_parts[shared]) {
    ++shared;
  }
  std::string path;
  for (std::size_t up = shared; up < from_parts.size(); ++up) path += "../";
  for (std::size_t down = shared; down < to_parts.size(); ++down) {
    path += to_parts[down];
    path += '/';
  }
  return path;
}

}  // namespace kinlist
