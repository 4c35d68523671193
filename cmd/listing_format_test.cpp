/*
 * Compares format_listing with whole expected texts, then checks the order of the names and the
 * length of a file line on their own. The order test goes through names_in_order, which cuts the
 * names back out of the finished text and so depends on its layout and on names without a line
 * feed.
 */
#include "cmd/listing_format.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(ListingFormatTest, ListsFilesInByteOrderWithTheNameLast) {
  const std::vector<ListedFile> files = {
      {"index.htm", 734},
      {"1901-05-12 Jan Smit.htm", 20480},
  };
  // The input is out of order, so the sort shows here; the total is 734 + 20480 = 21214.
  EXPECT_EQ(format_listing(files),
            " Directory of .\n"
            "\n"
            "  1901-05-12 Jan Smit.htm\n"
            "  index.htm\n"
            "           2 file(s)        21214 bytes\n");
}

TEST(ListingFormatTest, EmptyListingHasOnlyHeaderAndFooter) {
  EXPECT_EQ(format_listing({}),
            " Directory of .\n"
            "\n"
            "           0 file(s)            0 bytes\n");
}

std::vector<std::string> names_in_order(const std::vector<std::string>& names) {
  std::vector<ListedFile> files;
  for (auto& name : names) files.push_back({name, 1});
  const std::string listing = format_listing(files);
  std::vector<std::string> listed;
  // The first empty line ends the header, so the first name's line begins right after it.
  std::size_t start = listing.find("\n\n") + 2;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t end = listing.find('\n', start);
    const std::string line = listing.substr(start, end - start);
    listed.push_back(line.substr(2));
    start = end + 1;
  }
  return listed;
}

TEST(ListingFormatTest, OrdersUnsignedBytesWithAPrefixFirst) {
  // Byte 0xe9 is 233 unsigned but -23 as a signed char, which would sort that name first.
  EXPECT_EQ(names_in_order({"b.htm", "\xe9t\xe9.htm", "a.htm", "B.htm", "a.htm~", "a"}),
            (std::vector<std::string>{"B.htm", "a", "a.htm", "a.htm~", "b.htm", "\xe9t\xe9.htm"}));
}

TEST(ListingFormatTest, ALongestNameFitsOneLineOfTheReader) {
  const std::string name(255, 'n');
  const std::string listing = format_listing({{name, 12345678901234ULL}});
  // Two blanks and 255 bytes make 257; the size appears only in the footer.
  const std::string line = "  " + name;
  EXPECT_NE(listing.find("\n" + line + "\n"), std::string::npos) << listing;
  EXPECT_LE(line.size(), 261u);
}

}  // namespace
}  // namespace kinlist
