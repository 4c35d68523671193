#include "host/file_system.h"

namespace kinlist {

bool is_hidden_name(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto start = slash == std::string::npos ? 0 : slash + 1;
  return start < name.size() && name[start] == '.';
}

}  // namespace kinlist
