#include "run/leftover_files.h"

#include <algorithm>

#include "host/file_system.h"
#include "pages/page_list.h"
#include "run/working_files.h"

namespace kinlist {

std::optional<int> working_copy_slot(const std::string& name) {
  const std::string prefix = listing_file_name;
  if (!name.starts_with(prefix) || name.size() == prefix.size() ||
      name.size() > prefix.size() + 3) {
    return std::nullopt;
  }
  const std::string digits = name.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  const int slot = std::stoi(digits);
  if (slot > last_page_slot) return std::nullopt;
  return slot;
}

bool is_working_copy_name(const std::string& name) { return working_copy_slot(name).has_value(); }

bool is_working_file_name(const std::string& name) {
  return is_working_copy_name(name) ||
         std::any_of(run_file_names.begin(), run_file_names.end(),
                     [&](const char* run_file) { return name == run_file; });
}

bool is_run_leftover(const std::string& name) {
  return name.starts_with(temporary_prefix(index_file_name)) || name.starts_with(".kinlist-cmd-");
}

}  // namespace kinlist
