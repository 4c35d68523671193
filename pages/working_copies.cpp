#include "pages/working_copies.h"

#include "host/batch_runner.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

constexpr int batch_channel = 1;

void write_batch(TextChannels& channels, const char* name, const std::vector<std::string>& lines) {
  channels.open_output(batch_channel, name);
  for (const std::string& line : lines) channels.write_line(batch_channel, line);
  channels.close_channel(batch_channel);
}

}  // namespace

std::string working_copy_name(int slot) { return "temp" + std::to_string(slot); }

std::vector<std::string> copy_batch_lines(const PageList& pages) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (!name.empty()) lines.push_back("copy " + name + " " + working_copy_name(slot));
  }
  return lines;
}

std::vector<std::string> cleanup_batch_lines(const PageList& pages) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (!pages[static_cast<std::size_t>(slot)].empty()) {
      lines.push_back("del " + working_copy_name(slot));
    }
  }
  // The batch files are named one by one, so that no other file of the
  // user's that begins with "dir" and ends in ".bat" is touched.
  lines.push_back(std::string("del ") + listing_file_name);
  lines.push_back(std::string("del ") + listing_batch_name);
  lines.push_back(std::string("del ") + copy_batch_name);
  lines.push_back(std::string("del ") + cleanup_batch_name);
  return lines;
}

void write_copy_batch(TextChannels& channels, BatchRunner& batches, const PageList& pages) {
  write_batch(channels, copy_batch_name, copy_batch_lines(pages));
  batches.run_batch(copy_batch_name);
}

void write_cleanup_batch(TextChannels& channels, const PageList& pages) {
  write_batch(channels, cleanup_batch_name, cleanup_batch_lines(pages));
}

}  // namespace kinlist
