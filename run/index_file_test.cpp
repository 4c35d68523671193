#include "run/index_file.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/run_error.h"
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

TEST(IndexFileTest, AnIndexIsKinlistsByItsFirstLinesWhateverTheirLineEnds) {
  const std::string head = "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\n";
  struct Case {
    const char* label;
    std::string bytes;
    bool kinlists;
  };
  const std::vector<Case> cases = {
      {"as a run writes it, edited below its head", head + "INDEX Smit<BR>\r\n<p>mine</p>", true},
      {"saved by an editor with line feeds only, its last line without one",
       "<HTML>\n<BODY BGCOLOR=\"BEIGE\">\n<FONT FACE=\"ARIAL\" SIZE=3>\nINDEX Smit", true},
      {"a title line longer than a line the channels read", head + "INDEX " + std::string(400, 'x'),
       true},
      {"the head alone", head, false},
      {"a home page", "<html>My own home page</html>\n", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem files;
    files.files["index.htm"] = c.bytes;
    TextChannels channels(files);
    EXPECT_EQ(index_is_kinlists(channels), c.kinlists);
    EXPECT_FALSE(channels.is_open(2));
    EXPECT_EQ(files.files["index.htm"], c.bytes);
  }
}

TEST(IndexFileTest, AnIndexThatCannotBeReadIsAFailure) {
  MemoryFileSystem files;
  files.files["index.htm"] = "secret";
  files.locked = {"index.htm"};
  TextChannels channels(files);
  EXPECT_THROW(index_is_kinlists(channels), RunError);
}

}  // namespace
}  // namespace kinlist
