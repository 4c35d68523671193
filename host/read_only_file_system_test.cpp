#include "host/read_only_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

TEST(ReadOnlyFileSystemTest, ReadsAndRefusesEveryWrite) {
  MemoryFileSystem memory;
  memory.files["page.htm"] = "<b>documents</b>\r\nx\r\n";
  ReadOnlyFileSystem files(memory);

  TextChannels channels(files);
  EXPECT_TRUE(channels.file_exists("page.htm"));
  channels.open_input(1, "page.htm");
  EXPECT_EQ(channels.read_line(1), "<b>documents</b>");
  channels.close_channel(1);

  struct Case {
    const char* label;
    const char* name;
  };
  for (const Case& c : {Case{"an existing file", "page.htm"}, Case{"a new file", "index.htm"}}) {
    try {
      channels.open_output(2, c.name);
      ADD_FAILURE() << c.label << ": opened for writing";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), error_number::cannot_open) << c.label;
    }
  }
  EXPECT_EQ(files.write(0, {}), -1);
  EXPECT_EQ(files.last_error(), EROFS);
  EXPECT_EQ(files.refused_writes(), 5) << "two opens and two creates, then one write";
  EXPECT_EQ(memory.files,
            (std::map<std::string, std::string>{{"page.htm", "<b>documents</b>\r\nx\r\n"}}));
  EXPECT_EQ(memory.open_handles(), 0u);
}

}  // namespace
}  // namespace kinlist
