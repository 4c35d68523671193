#include "cmd/listing_format.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace kinlist {

std::string listing_line(std::string_view name) {
  std::string line = "  ";
  line += name;
  return line;
}

std::string format_listing(std::vector<ListedFile> files) {
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values, whatever the signedness of char.
  std::sort(files.begin(), files.end(),
            [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });

  std::string text = " Directory of .\n\n";
  std::uint64_t total = 0;
  char columns[96];
  for (const ListedFile& file : files) {
    text += listing_line(file.name);
    text += '\n';
    total += file.size;
  }
  std::snprintf(columns, sizeof columns, "%12zu file(s) %12" PRIu64 " bytes\n", files.size(),
                total);
  text += columns;
  return text;
}

}  // namespace kinlist
