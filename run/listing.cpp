#include "run/listing.h"

#include <algorithm>
#include <string>

#include "host/batch_runner.h"
#include "host/text_channels.h"
#include "run/working_files.h"

namespace kinlist {

void write_listing_batch(TextChannels& channels, BatchRunner& batches) {
  channels.open_own_output(listing_batch_channel, listing_batch_name);
  channels.write_line(listing_batch_channel,
                      std::string("dir ") + page_pattern + " > " + listing_file_name);
  channels.close_channel(listing_batch_channel);
  batches.run_batch(listing_batch_name);
}

bool open_listing(TextChannels& channels) {
  return channels.open_input_if_exists(listing_channel, listing_file_name);
}

int read_page_list(TextChannels& channels, PageList& pages,
                   std::vector<std::string>* left_out_names) {
  int page_count = 0;
  int left_out = 0;
  while (!channels.at_end(listing_channel)) {
    auto name = page_name_of_line(channels.read_line(listing_channel));
    if (!name) continue;
    if (page_count < page_slot_count) {
      pages[static_cast<std::size_t>(page_count++)] = std::move(*name);
    } else {
      ++left_out;
      if (left_out_names) left_out_names->push_back(std::move(*name));
    }
  }
  channels.close_channel(listing_channel);
  std::sort(pages.begin(), pages.end(), page_name_less);
  return left_out;
}

}  // namespace kinlist
