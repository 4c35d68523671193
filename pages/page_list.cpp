#include "pages/page_list.h"

#include <algorithm>
#include <cstring>

#include "pages/text_pieces.h"

namespace kinlist {

std::optional<std::string_view> whole_page_name_of_line(std::string_view line) {
  const auto htm = line.find(page_ending);
  if (htm == std::string_view::npos) return std::nullopt;
  for (const std::string_view excluded : excluded_name_parts) {
    if (holds(line, excluded)) return std::nullopt;
  }
  const auto blank = line.find_last_of(' ', htm == 0 ? 0 : htm - 1);
  const std::size_t start = (htm == 0 || blank == std::string_view::npos) ? 0 : blank + 1;
  return line.substr(start);
}

std::optional<std::string> page_name_of_line(std::string_view line) {
  const auto whole = whole_page_name_of_line(line);
  if (!whole) return std::nullopt;
  return std::string(whole->substr(0, max_page_name_length));
}

bool page_name_less(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  return order != 0 ? order < 0 : a.size() < b.size();
}

void PageListReader::take_line(std::string_view line) {
  auto name = page_name_of_line(line);
  if (!name) return;
  if (page_count_ < page_slot_count) {
    pages_[static_cast<std::size_t>(page_count_++)] = std::move(*name);
  } else {
    ++left_out_;
    if (left_out_names_) left_out_names_->push_back(std::move(*name));
  }
}

int PageListReader::finish() {
  std::sort(pages_.begin(), pages_.end(), page_name_less);
  return left_out_;
}

}  // namespace kinlist
