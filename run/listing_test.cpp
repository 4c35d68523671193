#include "run/listing.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

TEST(ListingTest, TheListingIsReadOnChannelOneIntoTheSortedList) {
  MemoryFileSystem files;
  std::string listing = " Listing\r\n2 b.htm\r\n1 a.htm\r\n";
  for (int i = 0; i < 600; ++i) listing += "1 p" + std::to_string(1000 + i) + ".htm\r\n";
  files.files["temp"] = listing;
  TextChannels channels(files);
  ASSERT_TRUE(open_listing(channels));
  PageList pages;
  std::vector<std::string> whole_names;
  EXPECT_EQ(read_page_list(channels, pages, whole_names), 1) << "the 602nd name finds no slot";
  EXPECT_FALSE(channels.is_open(1));
  EXPECT_EQ(pages[0], "a.htm");
  EXPECT_EQ(pages[1], "b.htm");
  EXPECT_EQ(pages[600], "p1598.htm");
}

TEST(ListingTest, NoListingFileMeansNoList) {
  MemoryFileSystem files;
  TextChannels channels(files);
  EXPECT_FALSE(open_listing(channels));
  EXPECT_FALSE(channels.is_open(1));
}

}  // namespace
}  // namespace kinlist
