#include "pages/working_copies.h"

#include "pages/working_files.h"

namespace kinlist {

std::vector<std::string> copy_batch_lines(const PageList& pages) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (!name.empty()) lines.push_back("copy " + name + " " + working_copy_name(slot));
  }
  return lines;
}

std::vector<std::string> cleanup_batch_lines(const PageList& pages,
                                             const std::vector<std::string>& other_files) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (!pages[static_cast<std::size_t>(slot)].empty()) {
      lines.push_back("del " + working_copy_name(slot));
    }
  }
  for (const std::string& name : other_files) lines.push_back("del " + name);
  return lines;
}

}  // namespace kinlist
