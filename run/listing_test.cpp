#include "run/listing.h"

#include <gtest/gtest.h>

#include <cerrno>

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
  EXPECT_EQ(whole_names.size(), 602u) << "every page name, the one without a slot too";
}

TEST(ListingTest, PagesThatTheListingMissedAsTheyCannotBeLookedAtAreFound) {
  MemoryFileSystem files;
  const std::string long_name = std::string(230, 'n') + ".htm";
  for (const std::string& name : {std::string("a.htm"), long_name, std::string("my page.htm")})
    files.files[name] = "";
  files.files["new.htm"] = "";  // made after the listing
  files.files["notes.txt"] = "";
  files.unseen["damaged.htm"] = EIO;
  files.unseen["damaged.txt"] = EIO;
  files.unseen["index.htm"] = EIO;
  files.folders.insert("folder.htm");
  std::vector<FolderEntry> entries;
  files.entries(".", entries);
  // The whole names of the listing's lines: "  my page.htm" gives "page.htm".
  const std::vector<std::string> listed = {"a.htm", long_name, "page.htm"};
  EXPECT_EQ(pages_not_looked_at(files, entries, listed),
            (std::vector<UnseenPage>{{"damaged.htm", "Input/output error"}}))
      << "only a name that the listing would list as a page, and that cannot be looked at";
}

TEST(ListingTest, NoListingFileMeansNoList) {
  MemoryFileSystem files;
  TextChannels channels(files);
  EXPECT_FALSE(open_listing(channels));
  EXPECT_FALSE(channels.is_open(1));
}

}  // namespace
}  // namespace kinlist
