#include "pages/page_list.h"

#include <algorithm>
#include <cstring>

#include "host/batch_runner.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

constexpr int listing_channel = 1;
constexpr int listing_batch_channel = 3;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> page_name_of_line(std::string_view line) {
  const auto htm = line.find(".htm");
  if (htm == std::string_view::npos || contains(line, "index.htm") || contains(line, "leeg.htm") ||
      contains(line, "afscheid_qor.htm")) {
    return std::nullopt;
  }
  const auto blank = line.find_last_of(' ', htm == 0 ? 0 : htm - 1);
  const std::size_t start = (htm == 0 || blank == std::string_view::npos) ? 0 : blank + 1;
  return std::string(line.substr(start, max_page_name_length));
}

bool page_name_less(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  return order != 0 ? order < 0 : a.size() < b.size();
}

void sort_page_list(PageList& pages) {
  std::sort(pages.begin(), pages.end(), page_name_less);
}

void write_listing_batch(TextChannels& channels, BatchRunner& batches) {
  channels.open_output(listing_batch_channel, listing_batch_name);
  channels.write_line(listing_batch_channel, "dir *.htm > temp");
  channels.close_channel(listing_batch_channel);
  batches.run_batch(listing_batch_name);
}

bool open_listing(TextChannels& channels) {
  if (!channels.file_exists(listing_file_name)) return false;
  channels.open_input(listing_channel, listing_file_name);
  return true;
}

int read_page_list(TextChannels& channels, PageList& pages) {
  int page_count = 0;
  int left_out = 0;
  while (!channels.at_end(listing_channel)) {
    auto name = page_name_of_line(channels.read_line(listing_channel));
    if (!name) continue;
    if (page_count < page_slot_count) {
      pages[static_cast<std::size_t>(page_count++)] = std::move(*name);
    } else {
      ++left_out;
    }
  }
  channels.close_channel(listing_channel);
  sort_page_list(pages);
  return left_out;
}

}  // namespace kinlist
