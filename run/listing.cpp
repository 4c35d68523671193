#include "run/listing.h"

#include <algorithm>
#include <cstring>
#include <string>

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

int read_page_list(TextChannels& channels, PageList& pages,
                   const std::function<void(std::string_view)>& whole_name) {
  PageListReader reader(pages);
  std::string line;
  while (!channels.at_end(listing_channel)) {
    channels.read_line(listing_channel, line);
    if (const auto whole = whole_page_name_of_line(line)) whole_name(*whole);
    reader.take_line(line);
  }
  channels.close_channel(listing_channel);
  return reader.finish();
}

void FolderPages::add(const FolderEntry& entry) {
  if (entry.kind == EntryKind::folder || entry.kind == EntryKind::other ||
      !is_listed_name(page_pattern, entry.name)) {
    return;
  }
  const auto page = whole_page_name_of_line(entry.name);
  if (!page) return;
  // A name of the folder is at most 255 bytes: it always fits a block.
  if (used_ + entry.name.size() + 1 > block_size) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size));
    used_ = 0;
  }
  char* const at = blocks_.back().get() + used_;
  std::memcpy(at, entry.name.data(), entry.name.size());
  at[entry.name.size()] = '\0';
  const std::size_t place = (blocks_.size() - 1) * block_size + used_;
  page_starts_.push_back(static_cast<std::uint32_t>(place + entry.name.size() - page->size()));
  used_ += entry.name.size() + 1;
}

std::string_view FolderPages::page_name_at(std::size_t place) const {
  return std::string_view(blocks_[place / block_size].get() + place % block_size);
}

std::string_view FolderPages::name_around(std::size_t page_place) const {
  const char* const block = blocks_[page_place / block_size].get();
  const std::size_t before = std::string_view(block, page_place % block_size).rfind('\0');
  return std::string_view(block + (before == std::string_view::npos ? 0 : before + 1));
}

void FolderPages::listed(std::string_view whole_name) {
  const auto page_less = [&](std::uint32_t a, std::uint32_t b) {
    return page_name_at(a) < page_name_at(b);
  };
  if (!sorted_) {
    std::sort(page_starts_.begin(), page_starts_.end(), page_less);
    listed_.assign(page_starts_.size(), false);
    sorted_ = true;
  }
  auto at = std::lower_bound(
      page_starts_.begin(), page_starts_.end(), whole_name,
      [&](std::uint32_t start, std::string_view name) { return page_name_at(start) < name; });
  for (; at != page_starts_.end() && page_name_at(*at) == whole_name; ++at) {
    listed_[static_cast<std::size_t>(at - page_starts_.begin())] = true;
  }
}

std::vector<std::string> FolderPages::not_listed() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < page_starts_.size(); ++i) {
    if (!sorted_ || !listed_[i]) names.emplace_back(name_around(page_starts_[i]));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<UnseenPage> pages_not_looked_at(FileSystem& files, const FolderPages& folder) {
  std::vector<UnseenPage> unseen;
  for (const std::string& name : folder.not_listed()) {
    if (files.look_through(name).kind == EntryKind::unknown) {
      unseen.push_back({name, std::strerror(files.last_error())});
    }
  }
  return unseen;
}

}  // namespace kinlist
