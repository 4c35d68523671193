#include "index/index_document.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "run/labels.h"
#include "test_support.h"

namespace kinlist {
namespace {

const std::string nine_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
const std::string mark_start = " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + ";

TEST(IndexDocumentTest, TitleLine) {
  EXPECT_EQ(nine_spaces.size(), 53u);
  EXPECT_EQ(build_title_line("", ""), "INDEX " + nine_spaces + "<BR>");
  EXPECT_EQ(build_title_line("", "").size(), 63u);
  EXPECT_EQ(build_title_line("De Vries", "since 1850"),
            "INDEX De Vries" + nine_spaces + "<FONT SIZE=2>since 1850<FONT SIZE=3><BR>");
  EXPECT_EQ(build_title_line("", " "), "INDEX " + nine_spaces + "<FONT SIZE=2> <FONT SIZE=3><BR>")
      << "a subtitle of one blank is present";
}

TEST(IndexDocumentTest, InfoMark) {
  EXPECT_EQ(mark_start.size(), 42u);
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {0, "lines info", ""},
      {-5, "lines info", ""},
      {1, "lines info", mark_start + "1 lines info<FONT SIZE=3>"},
      {12, "lines info", mark_start + "12 lines info<FONT SIZE=3>"},
      {3, "", mark_start + "3 <FONT SIZE=3>"},
  };
  for (const auto& [count, label, mark] : cases) {
    EXPECT_EQ(build_info_mark(count, label), mark) << count << " " << label;
  }
}

TEST(IndexDocumentTest, EntryLine) {
  EXPECT_EQ(index_entry_line("a&b.htm", ""), "<A HREF=\"a&b.htm\">a&b.htm</A><BR>");
  EXPECT_EQ(index_entry_line("x.htm", build_info_mark(12, "lines info")),
            "<A HREF=\"x.htm\">x.htm</A>" + mark_start + "12 lines info<FONT SIZE=3><BR>");
}

TEST(IndexDocumentTest, HeadAndTail) {
  MemoryFileSystem files;
  files.files["index.htm"] = "an old index";
  TextChannels channels(files);
  LabelSet labels;
  labels.title_text = "Smit";
  open_index_document(channels, labels);
  write_index_entry(channels, "a.htm", "");
  write_index_rule(channels);
  write_index_tail(channels);
  channels.close_all_channels();
  EXPECT_EQ(files.files["index.htm"],
            "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\nINDEX Smit" +
                nine_spaces +
                "<BR>\r\n<HR>\r\n<A HREF=\"a.htm\">a.htm</A><BR>\r\n<HR>\r\n<HR>\r\n</BODY>\r\n</HTML>\r\n");
}

}  // namespace
}  // namespace kinlist
