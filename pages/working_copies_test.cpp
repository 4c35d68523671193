#include "pages/working_copies.h"

#include <gtest/gtest.h>

#include "host/batch_runner.h"
#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "test_support.h"

namespace kinlist {
namespace {

struct RecordingRunner : BatchRunner {
  std::vector<std::string> started;
  void run_batch(const std::string& name) override { started.push_back(name); }
  bool last_batch_ended() override { return true; }
  std::string interpreter() const override { return "recorder"; }
};

TEST(WorkingCopiesTest, NamesCarryTheSlotNumber) {
  EXPECT_EQ(working_copy_name(0), "temp0");
  EXPECT_EQ(working_copy_name(7), "temp7");
  EXPECT_EQ(working_copy_name(600), "temp600");
}

TEST(WorkingCopiesTest, BatchLinesForThreePages) {
  PageList pages;
  pages[598] = "1901-02-03_smith.htm";
  pages[599] = "1950_a b.htm";
  pages[600] = "x.htm tail";
  EXPECT_EQ(copy_batch_lines(pages),
            (std::vector<std::string>{"copy 1901-02-03_smith.htm temp598", "copy 1950_a b.htm temp599",
                                      "copy x.htm tail temp600"}));
  EXPECT_EQ(cleanup_batch_lines(pages),
            (std::vector<std::string>{"del temp598", "del temp599", "del temp600", "del temp",
                                      "del dir.bat", "del dir2.bat", "del dir3.bat"}));
}

TEST(WorkingCopiesTest, NoPagesGiveAnEmptyCopyBatchThatStillRuns) {
  MemoryFileSystem files;
  TextChannels channels(files);
  RecordingRunner runner;
  const PageList pages;
  write_copy_batch(channels, runner, pages);
  write_cleanup_batch(channels, pages);
  EXPECT_EQ(files.files["dir2.bat"], "");
  EXPECT_EQ(files.files["dir3.bat"], "del temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  EXPECT_EQ(runner.started, std::vector<std::string>{"dir2.bat"}) << "only the copy batch starts here";
  EXPECT_FALSE(channels.is_open(1));
}

TEST(WorkingCopiesTest, AFullListCoversEverySlot) {
  PageList pages;
  for (int slot = 0; slot < page_slot_count; ++slot) pages[slot] = "p" + std::to_string(slot) + ".htm";
  const auto copies = copy_batch_lines(pages);
  ASSERT_EQ(copies.size(), 601u);
  EXPECT_EQ(copies.front(), "copy p0.htm temp0");
  EXPECT_EQ(copies.back(), "copy p600.htm temp600");
  EXPECT_EQ(cleanup_batch_lines(pages).size(), 605u);
}

}  // namespace
}  // namespace kinlist
