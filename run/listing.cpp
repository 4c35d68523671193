#include "run/listing.h"

#include <string>

#include "host/batch_runner.h"
#include "host/text_channels.h"
#include "pages/working_files.h"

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

int read_page_list(TextChannels& channels, PageList& pages) {
  PageListReader reader(pages);
  while (!channels.at_end(listing_channel)) reader.take_line(channels.read_line(listing_channel));
  channels.close_channel(listing_channel);
  return reader.finish();
}

}  // namespace kinlist
