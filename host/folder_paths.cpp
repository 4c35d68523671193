#include "host/folder_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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

// The folder part of a path: "." for a name without one, "/" for a name
// in the root.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The links that the system follows at most before it gives up (ELOOP).
constexpr int most_links = 40;

}  // namespace

std::optional<std::string> real_folder_of_file(const std::string& file, int& error) {
  std::string path = file;
  for (int links = 0;; ++links) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0 || !S_ISLNK(found.st_mode)) break;
    if (links == most_links) {
      error = ELOOP;
      return std::nullopt;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = errno;
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : folder_of(path) + "/" + target;
  }
  return real_folder_path(folder_of(path), error);
}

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
