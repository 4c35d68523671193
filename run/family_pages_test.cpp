#include "run/family_pages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "pages/labels.h"

namespace kinlist {
namespace {

// A person's page: it has a parents section, though it names no one.
std::string person_page(const std::string& title) {
  return "<HTML>\r\n<TITLE>" + title + "</TITLE>\r\n<b>parents</b>\r\n<HR>\r\n</HTML>\r\n";
}

TEST(FamilyPagesTest, EveryPageOfTheFolderInByteOrderBeyondTheIndexLimit) {
  MemoryFileSystem files;
  for (int i = 0; i < 700; ++i) files.files[std::to_string(1000 + i) + "_p.htm"] = "";
  for (const char* other : {"index.htm", "leeg.htm", "oldindex.htm", "afscheid_qor.htm",
                            "SMITH.HTM", "a.html", "my page.htm", ".hidden.htm", "notes.txt"}) {
    files.files[other] = "";
  }
  files.folders.insert("folder.htm");
  files.files["B.htm"] = "";
  files.files["a.htm"] = "";

  const std::vector<std::string> names = family_page_names(files);
  ASSERT_EQ(names.size(), 702u);
  EXPECT_EQ(names.front(), "1000_p.htm");
  EXPECT_EQ(names[699], "1699_p.htm");
  EXPECT_EQ(names[700], "B.htm");
  EXPECT_EQ(names[701], "a.htm");
}

TEST(FamilyPagesTest, LinesAreReadWholeAndAnUnreadablePageIsPassedOver) {
  MemoryFileSystem files;
  // A title longer than the 261 bytes the line reader hands out at a time.
  const std::string long_name = "Jan " + std::string(300, 'x') + " de Vries";
  files.files["1898_jan.htm"] = person_page(long_name + " (1898-1969)");
  files.files["1900_grietje.htm"] = person_page("Grietje Mulder");
  files.files["1901_locked.htm"] = person_page("Nobody");
  files.locked.push_back("1901_locked.htm");
  // A page whose read fails after its first block, which holds its
  // parents section: nothing of it counts, so it makes no person.
  files.files["1902_broken.htm"] = person_page("Half") + std::string(3000, ' ');
  files.readable["1902_broken.htm"] = 2048;
  TextChannels channels(files);

  std::vector<UnreadablePage> unreadable;
  const Family family =
      read_folder_family(channels, family_page_names(files), LabelSet{}, unreadable);

  ASSERT_EQ(unreadable.size(), 2u);
  EXPECT_EQ(unreadable[0].name, "1901_locked.htm");
  EXPECT_FALSE(unreadable[0].reason.empty());
  EXPECT_EQ(unreadable[1].name, "1902_broken.htm");
  ASSERT_EQ(family.people.size(), 2u);
  EXPECT_EQ(family.people[0].name.whole, long_name);
  EXPECT_EQ(family.people[1].name.whole, "Grietje Mulder");
  EXPECT_FALSE(channels.is_open(1));
}

// Names longer than the index's 200 bytes are read whole; a name that
// cannot be looked at is read all the same, so that it is named with the
// system's reason.
TEST(FamilyPagesTest, LongNamesAreReadWholeAndANameThatCannotBeLookedAtIsNamed) {
  MemoryFileSystem files;
  std::vector<std::string> long_names;
  for (const std::size_t size : {199u, 200u, 201u, 240u, 241u, 255u}) {
    long_names.push_back("1900_" + std::string(size - 9, 'n') + ".htm");
    files.files[long_names.back()] = person_page("Long " + std::to_string(size));
  }
  files.unseen["1901_damaged.htm"] = EUCLEAN;
  TextChannels channels(files);

  const std::vector<std::string> names = family_page_names(files);
  std::vector<std::string> expected = long_names;
  expected.push_back("1901_damaged.htm");
  EXPECT_EQ(names, expected);
  std::vector<UnreadablePage> unreadable;
  const Family family = read_folder_family(channels, names, LabelSet{}, unreadable);
  ASSERT_EQ(family.people.size(), long_names.size());
  for (std::size_t i = 0; i < long_names.size(); ++i) {
    EXPECT_EQ(family.people[i].page, long_names[i]);
  }
  EXPECT_EQ(unreadable,
            (std::vector<UnreadablePage>{
                {"1901_damaged.htm",
                 "cannot open \"1901_damaged.htm\" for reading: Structure needs cleaning"}}));
}

TEST(FamilyPagesTest, WhatTheBoundsLeftOutIsSaidWithThePageTheLineAndTheOutput) {
  struct Case {
    LeftOut left_out;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{LeftOut::Kind::entries, {"1900_a.htm", 10012}, 2500},
       "kinlist: the page \"1900_a.htm\" holds more entries of people than the 10000 that "
       "kinlist reads of a page; from line 10012 on, 2500 entries are left out of family.ged"},
      {{LeftOut::Kind::residence_lines, {"1900_a.htm", 20000}, 1},
       "kinlist: the page \"1900_a.htm\" holds more residence lines than the 100000 that kinlist "
       "reads of a page; from line 20000 on, 1 line is left out of family.ged"},
      {{LeftOut::Kind::title_bytes, {"1901_b.htm", 3}, 102400},
       "kinlist: the title of the page \"1901_b.htm\" (line 3) is 102400 bytes long, more than "
       "the 4096 that kinlist holds of a name; only its first 4096 bytes go into family.ged"},
      {{LeftOut::Kind::entry_name_bytes, {"1901_b.htm", 12}, 5000},
       "kinlist: the name on line 12 of the page \"1901_b.htm\" is 5000 bytes long, more than "
       "the 4096 that kinlist holds of a name; only its first 4096 bytes go into family.ged"},
      {{LeftOut::Kind::namesakes, {"1902_c.htm", 7}, 20},
       "kinlist: the page \"1902_c.htm\" names more than 16 people of one name in one family, "
       "from line 7 on; in family.ged these 20 are not matched with people of that name on "
       "other pages"},
  };
  for (const Case& c : cases) {
    Family family;
    family.left_out = {c.left_out};
    EXPECT_EQ(family_left_out_messages(family, "family.ged"), std::vector<std::string>{c.message});
  }
}

}  // namespace
}  // namespace kinlist
