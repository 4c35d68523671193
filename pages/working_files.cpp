#include "pages/working_files.h"

#include <algorithm>

#include "pages/page_list.h"

namespace kinlist {

std::string working_copy_name(int slot) {
  return std::string(working_copy_prefix) + std::to_string(slot);
}

std::optional<int> working_copy_slot(std::string_view name) {
  if (!name.starts_with(working_copy_prefix)) return std::nullopt;
  const std::string_view digits = name.substr(working_copy_prefix.size());
  const std::size_t most_digits = std::to_string(last_page_slot).size();
  if (digits.empty() || digits.size() > most_digits ||
      digits.find_first_not_of("0123456789") != std::string_view::npos ||
      (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  int slot = 0;
  for (const char digit : digits) slot = slot * 10 + (digit - '0');
  if (slot > last_page_slot) return std::nullopt;
  return slot;
}

bool is_working_copy_name(std::string_view name) { return working_copy_slot(name).has_value(); }

bool is_working_file_name(std::string_view name) {
  return is_working_copy_name(name) ||
         std::any_of(run_file_names.begin(), run_file_names.end(),
                     [&](const char* run_file) { return name == run_file; });
}

}  // namespace kinlist
