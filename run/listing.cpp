#include "run/listing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "cmd/list_command.h"
#include "host/batch_runner.h"
#include "host/file_system.h"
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

int read_page_list(TextChannels& channels, PageList& pages, std::vector<std::string>& whole_names) {
  PageListReader reader(pages);
  std::string line;
  while (!channels.at_end(listing_channel)) {
    channels.read_line(listing_channel, line);
    if (const auto whole = whole_page_name_of_line(line)) whole_names.emplace_back(*whole);
    reader.take_line(line);
  }
  channels.close_channel(listing_channel);
  return reader.finish();
}

std::vector<UnseenPage> pages_not_looked_at(FileSystem& files,
                                            const std::vector<FolderEntry>& entries,
                                            const std::vector<std::string>& listed) {
  const std::unordered_set<std::string_view> names(listed.begin(), listed.end());
  std::vector<UnseenPage> unseen;
  for (const FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::folder || entry.kind == EntryKind::other ||
        !is_listed_name(page_pattern, entry.name)) {
      continue;
    }
    const auto page = whole_page_name_of_line(entry.name);
    if (!page || names.contains(*page)) continue;
    if (files.look_through(entry.name).kind == EntryKind::unknown) {
      unseen.push_back({entry.name, std::strerror(files.last_error())});
    }
  }
  std::sort(unseen.begin(), unseen.end(),
            [](const UnseenPage& a, const UnseenPage& b) { return a.name < b.name; });
  return unseen;
}

}  // namespace kinlist
