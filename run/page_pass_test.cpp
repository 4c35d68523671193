#include "run/page_pass.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "pages/labels.h"
#include "test_support.h"

namespace kinlist {
namespace {

TEST(PagePassTest, EntriesInSlotOrderAndRecordsWithReducedParents) {
  MemoryFileSystem files;
  PageList pages;
  pages[598] = "1900_a.htm";
  pages[599] = "1920_b.htm";
  pages[600] = "1950_c.htm";
  files.files["temp600"] =
      "<b>parents</b>\n<a href=\"1920_b.htm\">B</a>\n<BR>\nMaria, no page\n<BR>\n<HR>\n"
      "<b>documents</b>\nbirth record\ndeath record\n<HR>\n";
  files.files["temp598"] = "<b>residence and occupations</b>\nLeiden\n";
  // temp599 is missing: its copy failed.
  TextChannels channels(files);
  channels.open_output(2, "index.htm");
  PageRecords records;
  InfoLineCounts counts{};
  process_pages(channels, LabelSet{}, pages, records, counts);
  channels.close_all_channels();

  EXPECT_EQ(testing::crlf_lines(files.files["index.htm"]),
            (std::vector<std::string>{
                "<A HREF=\"1900_a.htm\">1900_a.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 1 "
                "lines info<FONT SIZE=3><BR>",
                "<A HREF=\"1920_b.htm\">1920_b.htm</A><BR>",
                "<A HREF=\"1950_c.htm\">1950_c.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 2 "
                "lines info<FONT SIZE=3><BR>"}));
  EXPECT_EQ(records[600].page_name, "1950_c.htm");
  EXPECT_EQ(records[600].first_parent_text, "1920_b.htm");
  EXPECT_EQ(records[600].second_parent_text, "Maria, no page<BR>");
  EXPECT_EQ(records[599].page_name, "1920_b.htm");
  EXPECT_EQ(records[599].first_parent_text, "");
  EXPECT_EQ(records[597].page_name, "") << "empty slots keep empty records";
  EXPECT_EQ(counts[598], 1);
  EXPECT_EQ(counts[599], 0) << "a missing working copy counts no lines";
  EXPECT_EQ(counts[600], 2);
}

TEST(PageScanTest, WorkingCopyOnChannelOne) {
  MemoryFileSystem files;
  files.files["temp600"] =
      "<html>\r\n<b>parents</b>\r\n<a href=\"1890_anna.htm\">Anna</a>\r\n<BR>\r\n</HTML>\r\nnot "
      "read";
  TextChannels channels(files);
  channels.open_output(2, "index.htm");
  const PageScanResult result = scan_working_copy(channels, 600, LabelSet{});
  EXPECT_EQ(result, (PageScanResult{0, "<a href=\"1890_anna.htm\">Anna</a><BR>", ""}));
  EXPECT_FALSE(channels.is_open(1));
  EXPECT_TRUE(channels.is_open(2)) << "the index stays open";

  EXPECT_EQ(scan_working_copy(channels, 599, LabelSet{}), PageScanResult{})
      << "a missing working copy gives an empty result";
}

}  // namespace
}  // namespace kinlist
