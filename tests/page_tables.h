#pragma once

// The page list and the records of a few pages, as the page pass leaves
// them, for the tests of the chart.

#include <string>
#include <vector>

#include "pages/page_list.h"

namespace kinlist::testing {

// A page in its slot, with its two parent texts as the page pass reduced
// them.
struct Page {
  int slot;
  std::string name, first, second;
};

struct Tables {
  PageList pages;
  PageRecords records;
};

inline Tables make_tables(const std::vector<Page>& list) {
  Tables tables;
  for (const Page& page : list) {
    tables.pages[static_cast<std::size_t>(page.slot)] = page.name;
    tables.records[static_cast<std::size_t>(page.slot)] = {page.first, page.second, page.name};
  }
  return tables;
}

}  // namespace kinlist::testing
