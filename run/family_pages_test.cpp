#include "run/family_pages.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kinlist
