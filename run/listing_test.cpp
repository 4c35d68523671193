#include "run/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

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
  EXPECT_EQ(read_page_list(channels, pages,
                           [&](std::string_view name) { whole_names.emplace_back(name); }),
            1)
      << "the 602nd name finds no slot";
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
  files.unseen["z b.htm"] = EIO;
  files.unseen["b.htm"] = EIO;
  files.unseen["c d.htm"] = EIO;
  FolderPages folder;
  files.read_entries(".", [&](FolderEntry&& entry) { folder.add(entry); });
  // The whole names of the listing's lines: "  my page.htm" gives "page.htm",
  // and "b.htm" stands for both "b.htm" and "z b.htm".
  for (const std::string& listed : {std::string("a.htm"), long_name, std::string("page.htm"),
                                    std::string("b.htm"), std::string("new.htm")}) {
    folder.listed(listed);
  }
  EXPECT_EQ(pages_not_looked_at(files, folder),
            (std::vector<UnseenPage>{{"c d.htm", "Input/output error"},
                                     {"damaged.htm", "Input/output error"}}))
      << "only a name that the listing would list as a page, and that cannot be looked at";
}

TEST(ListingTest, AFolderOfManyPagesIsHeldToTheListingNameByName) {
  FolderPages folder;
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back(std::to_string(100000 - i * 7) + "_page.htm");
  for (const std::string& name : names) folder.add({name, EntryKind::regular_file});
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % 997 != 5) folder.listed(names[i]);
  }
  std::vector<std::string> missed;
  for (std::size_t i = 5; i < names.size(); i += 997) missed.push_back(names[i]);
  std::sort(missed.begin(), missed.end());
  EXPECT_EQ(folder.not_listed(), missed) << "across the blocks that hold the names";
}

TEST(ListingTest, WithoutAListedNameEveryPageOfTheFolderIsUnlisted) {
  FolderPages folder;
  folder.add({"b.htm", EntryKind::unknown});
  folder.add({"a.htm", EntryKind::symbolic_link});
  EXPECT_EQ(folder.not_listed(), (std::vector<std::string>{"a.htm", "b.htm"}));
}

TEST(ListingTest, NoListingFileMeansNoList) {
  MemoryFileSystem files;
  TextChannels channels(files);
  EXPECT_FALSE(open_listing(channels));
  EXPECT_FALSE(channels.is_open(1));
}

}  // namespace
}  // namespace kinlist
