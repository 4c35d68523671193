#include "run/listing.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

PageList read_listing(const std::string& listing, int* left_out = nullptr) {
  MemoryFileSystem files;
  files.files["temp"] = listing;
  TextChannels channels(files);
  EXPECT_TRUE(open_listing(channels));
  PageList pages;
  const int dropped = read_page_list(channels, pages);
  if (left_out) *left_out = dropped;
  EXPECT_FALSE(channels.is_open(1));
  return pages;
}

TEST(ListingTest, ReadsAndSortsIntoTheTopSlots) {
  const PageList pages =
      read_listing(" Listing\n1 c.htm\n2 a.htm\n3 SMITH.HTM\n4 b.htm\n 3 file(s)\n");
  EXPECT_EQ(pages[598], "a.htm");
  EXPECT_EQ(pages[599], "b.htm");
  EXPECT_EQ(pages[600], "c.htm");
  for (std::size_t slot = 0; slot < 598; ++slot) EXPECT_EQ(pages[slot], "") << slot;
}

TEST(ListingTest, NoQualifyingLineLeavesEverySlotEmpty) {
  const PageList pages = read_listing("nothing here\n");
  for (const std::string& slot : pages) EXPECT_EQ(slot, "");
}

TEST(ListingTest, At601NamesFurtherNamesAreCountedAndLeftOut) {
  std::string listing;
  for (int i = 0; i < 605; ++i) listing += "1 p" + std::to_string(1000 + i) + ".htm\n";
  int left_out = 0;
  const PageList pages = read_listing(listing, &left_out);
  EXPECT_EQ(left_out, 4);
  EXPECT_EQ(pages[0], "p1000.htm");
  EXPECT_EQ(pages[600], "p1600.htm");
}

TEST(ListingTest, NoListingFileMeansNoList) {
  MemoryFileSystem files;
  TextChannels channels(files);
  EXPECT_FALSE(open_listing(channels));
  EXPECT_FALSE(channels.is_open(1));
}

}  // namespace
}  // namespace kinlist
