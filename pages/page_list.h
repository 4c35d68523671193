#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/working_files.h"

namespace kinlist {

inline constexpr int page_slot_count = 601;
inline constexpr int last_page_slot = page_slot_count - 1;
inline constexpr std::size_t max_page_name_length = 200;

// The page names, one per slot; the empty text marks a free slot. After the
// sort the names stand in the top slots and slot 600 holds the greatest.
using PageList = std::array<std::string, page_slot_count>;

struct PageRecord {
  std::string first_parent_text;
  std::string second_parent_text;
  std::string page_name;
};

// One record per slot, with the same index as PageList.
using PageRecords = std::array<PageRecord, page_slot_count>;

// The blank page that new pages are started from, and the farewell page.
inline constexpr std::string_view blank_page_name = "leeg.htm";
inline constexpr std::string_view farewell_page_name = "afscheid_qor.htm";

// A listing line that holds one of these names no page: the index itself,
// the blank page and the farewell page.
inline constexpr std::array<std::string_view, 3> excluded_name_parts = {
    index_file_name, blank_page_name, farewell_page_name};

// The info line count of each slot's page, 0 for a free slot, with the same
// index as PageList.
using InfoLineCounts = std::array<std::int32_t, page_slot_count>;

// The page name a listing line yields: the text from just after the last
// blank before the first ".htm", at most 200 bytes; nothing when the line
// holds no ".htm" or names one of the excluded files.
std::optional<std::string> page_name_of_line(std::string_view line);
// The same text before it is cut to 200 bytes: to the end of the line. The
// people model reads a page by this whole name.
std::optional<std::string_view> whole_page_name_of_line(std::string_view line);

// The order of the page list: unsigned bytes, a prefix before the longer
// text; so the empty slots come first.
bool page_name_less(std::string_view a, std::string_view b);

// Makes the page list from the lines of a listing, taken one at a time in
// the listing's order: the page name of each line that yields one goes
// into the next free slot from slot 0 on; the names after the 601st find
// no slot and are left out.
class PageListReader {
 public:
  // `left_out_names`, when given, gets the names left out, in the
  // listing's order.
  explicit PageListReader(PageList& pages, std::vector<std::string>* left_out_names = nullptr)
      : pages_(pages), left_out_names_(left_out_names) {}

  void take_line(std::string_view line);
  // Sorts the list once the last line is taken. Returns how many page
  // names were left out.
  int finish();

 private:
  PageList& pages_;
  std::vector<std::string>* left_out_names_;
  int page_count_ = 0;
  int left_out_ = 0;
};

}  // namespace kinlist
