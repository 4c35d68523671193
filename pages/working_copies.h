#pragma once

#include <string>
#include <vector>

#include "pages/page_list.h"

namespace kinlist {

// The lines of the copy batch: "copy NAME tempN" for each page, in slot
// order, tempN being the slot's working copy (working_copy_name()).
std::vector<std::string> copy_batch_lines(const PageList& pages);

// The lines of the cleanup batch: "del tempN" for each page, then "del
// NAME" for each of `other_files`, in their order.
std::vector<std::string> cleanup_batch_lines(const PageList& pages,
                                             const std::vector<std::string>& other_files);

}  // namespace kinlist
