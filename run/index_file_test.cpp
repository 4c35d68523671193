#include "run/index_file.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "pages/labels.h"

namespace kinlist {
namespace {

const std::string nine_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";

TEST(IndexFileTest, HeadEntryRuleAndTail) {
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
                "<BR>\r\n<HR>\r\n<A "
                "HREF=\"a.htm\">a.htm</A><BR>\r\n<HR>\r\n<HR>\r\n</BODY>\r\n</HTML>\r\n");
}

}  // namespace
}  // namespace kinlist
