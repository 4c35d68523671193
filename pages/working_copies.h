#pragma once

#include <string>
#include <vector>

#include "pages/page_list.h"

namespace kinlist {

inline constexpr const char* copy_batch_name = "dir2.bat";
inline constexpr const char* cleanup_batch_name = "dir3.bat";

// "temp" followed by the slot number: the working copy of a slot's page.
std::string working_copy_name(int slot);

// The lines of the copy batch: "copy NAME tempN" for each page, in slot
// order.
std::vector<std::string> copy_batch_lines(const PageList& pages);

// The lines of the cleanup batch: "del tempN" for each page, then the
// listing file, then the three batch files by name, this batch last.
std::vector<std::string> cleanup_batch_lines(const PageList& pages);

// Writes "dir2.bat" on channel 1 and starts it.
void write_copy_batch(TextChannels& channels, BatchRunner& batches, const PageList& pages);

// Writes "dir3.bat" on channel 1; the driver starts it once every file is
// closed.
void write_cleanup_batch(TextChannels& channels, const PageList& pages);

}  // namespace kinlist
