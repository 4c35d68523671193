#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinlist {

struct ListedFile {
  std::string name;
  std::uint64_t size = 0;
};

// The text that "dir" writes: a header line and an empty line, one line per
// file in ascending byte order of the names (unsigned bytes, a prefix before
// the longer name), then a line with the count and the total size. A file's
// line is two blanks and the whole name as it is, so that the name is the
// last item and even a name of 255 bytes stays within the 261 bytes a
// reader takes as one line. Every line ends with a line feed. The header
// and the footer hold no file name, so nothing beyond the file lines can be
// taken for a page.
//
//    Directory of .
//
//     1901-05-12 Jan Smit.htm
//     index.htm
//              2 file(s)        21214 bytes
std::string format_listing(std::vector<ListedFile> files);

// The line of one file in that text, without its line feed.
std::string listing_line(std::string_view name);

}  // namespace kinlist
