#include "run/leftover_files.h"

#include "host/file_system.h"
#include "pages/page_list.h"
#include "run/working_files.h"

namespace kinlist {
namespace {

// "temp" and a slot number as working_copy_name writes it: no leading zero.
bool is_working_copy_name(const std::string& name) {
  const std::string prefix = listing_file_name;
  if (!name.starts_with(prefix) || name.size() == prefix.size() ||
      name.size() > prefix.size() + 3) {
    return false;
  }
  const std::string digits = name.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  if (digits.size() > 1 && digits.front() == '0') return false;
  return std::stoi(digits) <= last_page_slot;
}

}  // namespace

bool is_run_leftover(const std::string& name) {
  return name == listing_file_name || name == listing_batch_name || name == copy_batch_name ||
         name == cleanup_batch_name || is_working_copy_name(name) ||
         name.starts_with(temporary_prefix(index_file_name)) || name.starts_with(".kinlist-cmd-");
}

}  // namespace kinlist
