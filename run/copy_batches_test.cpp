#include "run/copy_batches.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "host/memory_file_system.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

TEST(CopyBatchesTest, NoPagesGiveAnEmptyCopyBatchThatStillRuns) {
  MemoryFileSystem files;
  TextChannels channels(files);
  testing::FakeBatchRunner runner;
  const PageList pages;
  write_copy_batch(channels, runner, pages);
  write_cleanup_batch(channels, pages);
  EXPECT_EQ(files.files["dir2.bat"], "");
  EXPECT_EQ(files.files["dir3.bat"], "del temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  EXPECT_EQ(runner.started, std::vector<std::string>{"dir2.bat"})
      << "only the copy batch starts here";
  EXPECT_FALSE(channels.is_open(1));
}

}  // namespace
}  // namespace kinlist
