#include "host/text_channels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "host/memory_file_system.h"
#include "host/posix_file_system.h"
#include "host/run_error.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::CurrentDir;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Reads a whole file the way every caller does: at_end before each line,
// by read_line or, with `as_views`, by read_line_view; with `as_page`
// opened as the people model opens a page.
std::vector<std::string> read_all_lines(TextChannels& channels, const std::string& name,
                                        bool as_views = false, bool as_page = false) {
  std::vector<std::string> lines;
  if (as_page) {
    channels.open_whole_name_input(1, name);
  } else {
    channels.open_input(1, name);
  }
  while (!channels.at_end(1)) {
    lines.push_back(as_views ? std::string(channels.read_line_view(1)) : channels.read_line(1));
  }
  channels.close_channel(1);
  return lines;
}

struct ReadCase {
  const char* label;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextChannelsTest, ReadsLinesOfEveryShape) {
  const std::string x259(259, 'x'), x260(260, 'x'), x261(261, 'x');
  const std::string y(600, 'y');
  const std::vector<ReadCase> cases = {
      {"CR LF", "abc\r\n", {"abc"}},
      {"LF alone", "abc\n", {"abc"}},
      {"CR inside a line stays", "a\rb\r\n", {"a\rb"}},
      {"empty line", "\r\n", {""}},
      {"259 bytes", x259 + "\r\n", {x259}},
      {"260 bytes: the CR is the 261st byte", x260 + "\r\n", {x260, ""}},
      {"261 bytes", x261 + "\r\n", {x261, ""}},
      {"600 bytes in three pieces",
       y + "\r\n",
       {y.substr(0, 261), y.substr(0, 261), y.substr(0, 78)}},
      {"300 bytes in two pieces",
       std::string(300, 'z') + "\r\n",
       {std::string(261, 'z'), std::string(39, 'z')}},
      {"empty file", "", {}},
      {"Ctrl-Z after the last line end", "abc\r\n\x1a", {"abc"}},
      {"Ctrl-Z with data behind it is data", "abc\r\n\x1ax\r\n", {"abc", "\x1ax"}},
      {"last line without a line feed", "abc\r\ndef", {"abc", "def"}},
      {"last line without a line feed drops its CR", "abc\r", {"abc"}},
      {"last line ending in Ctrl-Z", "abc\x1a", {"abc"}},
      {"last line ending in CR and Ctrl-Z", "abc\r\x1a", {"abc"}},
      {"a Ctrl-Z before the last line feed is data", "a\x1a\n", {"a\x1a"}},
      {"NUL bytes are data", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"lines across buffer blocks",
       std::string(2047, 'q') + "\n" + "tail\n",
       {std::string(261, 'q'), std::string(261, 'q'), std::string(261, 'q'), std::string(261, 'q'),
        std::string(261, 'q'), std::string(261, 'q'), std::string(261, 'q'), std::string(220, 'q'),
        "tail"}},
      {"Ctrl-Z as the last byte of a block, data behind it",
       std::string(2046, 'r') + "\n\x1a" + "s\n",
       {std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'),
        std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'), std::string(219, 'r'),
        "\x1as"}},
      {"a short line across the end of a block",
       std::string(2045, 'p') + "\nabcdef\r\n",
       {std::string(261, 'p'), std::string(261, 'p'), std::string(261, 'p'), std::string(261, 'p'),
        std::string(261, 'p'), std::string(261, 'p'), std::string(261, 'p'), std::string(218, 'p'),
        "abcdef"}},
      {"Ctrl-Z as the last byte of a block and of the file",
       std::string(2047, 'r') + "\x1a",
       {std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'),
        std::string(261, 'r'), std::string(261, 'r'), std::string(261, 'r'),
        std::string(220, 'r')}},
  };
  for (const ReadCase& c : cases) {
    MemoryFileSystem files;
    files.files["f"] = c.bytes;
    TextChannels channels(files);
    EXPECT_EQ(read_all_lines(channels, "f"), c.lines) << c.label;
    EXPECT_EQ(read_all_lines(channels, "f", true), c.lines) << c.label << ", as views";
    EXPECT_EQ(read_all_lines(channels, "f", true, true), c.lines) << c.label << ", as a page";
  }
}

// A page is read in larger blocks than other files, into the same lines:
// where a block ends does not change them.
TEST(TextChannelsTest, APageReadInLargerBlocksGivesTheSameLines) {
  const std::size_t block = TextChannels::page_buffer_size;
  std::string lines;
  for (int i = 0; lines.size() < 3 * block; ++i) {
    lines += std::string(static_cast<std::size_t>(i * 37 % 700), 'a' + static_cast<char>(i % 26));
    lines += i % 3 == 0 ? "\r\n" : (i % 7 == 0 ? "\r" : "\n");
  }
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"lines of every length, CR LF, LF and CR alone", lines},
      {"Ctrl-Z as the last byte of a block, data behind it",
       std::string(block - 2, 'r') + "\n\x1a" + "s\n"},
      {"Ctrl-Z as the last byte of a block and of the file", std::string(block - 1, 'r') + "\x1a"},
      {"a CR at the end of a block and of a 261-byte piece",
       std::string(block - 1, 'c') + "\r\n" + std::string(260, 'd') + "\rdd\n"},
  };
  struct CountingFiles : MemoryFileSystem {
    std::size_t reads = 0;
    std::ptrdiff_t read(int handle, std::span<char> into) override {
      ++reads;
      return MemoryFileSystem::read(handle, into);
    }
  };
  for (const auto& [label, bytes] : cases) {
    CountingFiles files;
    files.files["f"] = bytes;
    TextChannels channels(files);
    const std::vector<std::string> expected = read_all_lines(channels, "f");
    files.reads = 0;
    EXPECT_EQ(read_all_lines(channels, "f", true, true), expected) << label;
    EXPECT_LE(files.reads, bytes.size() / block + 3) << label;
  }
}

TEST(TextChannelsTest, TellsALineCutAt261BytesFromAWholeOne) {
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<bool> cut;
  };
  const std::vector<Case> cases = {
      {"a line ending in a line feed", "abc\r\n", {false}},
      {"300 bytes: a piece, then the rest", std::string(300, 'z') + "\r\n", {true, false}},
      {"261 bytes: a piece, then the empty rest", std::string(261, 'z') + "\n", {true, false}},
      {"260 bytes and CR LF: the CR is the 261st byte",
       std::string(260, 'z') + "\r\n",
       {true, false}},
      {"600 bytes in three pieces", std::string(600, 'z') + "\n", {true, true, false}},
      {"a last line without a line feed", "abc\ndef", {false, false}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["f"] = c.bytes;
    TextChannels channels(files);
    std::vector<bool> cut;
    channels.open_input(1, "f");
    while (!channels.at_end(1)) {
      channels.read_line(1);
      cut.push_back(channels.line_was_cut(1));
    }
    channels.close_channel(1);
    EXPECT_EQ(cut, c.cut) << c.label;
    EXPECT_FALSE(channels.line_was_cut(1)) << "a closed channel has no line";
  }
}

TEST(TextChannelsTest, WritesLinesWithCrLf) {
  MemoryFileSystem files;
  files.files["old"] = std::string(5000, 'o');
  TextChannels channels(files);
  channels.open_output(2, "old");
  channels.write_line(2, "<HR>");
  channels.close_channel(2);
  EXPECT_EQ(files.files["old"], "<HR>\r\n") << "an existing file is emptied first";

  channels.open_output(2, "new");
  channels.write_line(2, "");
  channels.write_line(2, std::string(5000, 'n'));
  channels.close_channel(2);
  EXPECT_EQ(files.files["new"], "\r\n" + std::string(5000, 'n') + "\r\n");
}

TEST(TextChannelsTest, MovesDataInBlocksOf2048Bytes) {
  struct CountingFiles : PosixFileSystem {
    std::vector<std::size_t> reads, writes;
    std::ptrdiff_t read(int handle, std::span<char> into) override {
      reads.push_back(into.size());
      return PosixFileSystem::read(handle, into);
    }
    std::ptrdiff_t write(int handle, std::span<const char> bytes) override {
      writes.push_back(bytes.size());
      return PosixFileSystem::write(handle, bytes);
    }
  };
  TempDir dir;
  CurrentDir here(dir.path());
  CountingFiles files;
  TextChannels channels(files);
  channels.open_output(1, "lines");
  const std::string line = "twenty-two bytes long.";  // 24 bytes with its line end
  for (int i = 0; i < 1000; ++i) channels.write_line(1, line);
  channels.close_channel(1);
  std::vector<std::size_t> blocks(11, 2048);
  blocks.push_back(24000 - 11 * 2048);
  EXPECT_EQ(files.writes, blocks);

  EXPECT_EQ(read_all_lines(channels, "lines").size(), 1000u);
  EXPECT_LE(files.reads.size(), 13u) << "one read per block, not per line";
}

struct ErrorCase {
  const char* label;
  std::function<void(TextChannels&, MemoryFileSystem&)> act;
  int number;
};

TEST(TextChannelsTest, BytesWrittenAsTheyAreALargeBlockInOneWrite) {
  struct CountingFiles : MemoryFileSystem {
    std::vector<std::size_t> writes;
    std::ptrdiff_t write(int handle, std::span<const char> bytes) override {
      writes.push_back(bytes.size());
      return MemoryFileSystem::write(handle, bytes);
    }
  };
  CountingFiles files;
  TextChannels channels(files);
  channels.open_output(2, "out");
  channels.write_line(2, "head");
  channels.write_bytes(2, "0 HEAD\r\n");
  const std::string block(100000, 'b');
  channels.write_bytes(2, block);
  channels.write_bytes(2, "\r\n0 TRLR\r\n");
  channels.close_channel(2);
  EXPECT_EQ(files.files["out"], "head\r\n0 HEAD\r\n" + block + "\r\n0 TRLR\r\n");
  EXPECT_EQ(files.writes, (std::vector<std::size_t>{14, 100000, 10}))
      << "what was pending, the block, the rest at the close";
}

TEST(TextChannelsTest, EveryFailureRaisesItsNumber) {
  const std::vector<ErrorCase> cases = {
      {"open_input of a missing file",
       [](TextChannels& c, MemoryFileSystem&) { c.open_input(1, "missing"); }, -2},
      {"open_input refused",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.locked = {"locked"};
         c.open_input(1, "locked");
       },
       -2},
      {"open_output that cannot create",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.locked = {"locked"};
         c.open_output(1, "locked");
       },
       -2},
      {"read_line with no byte left",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.files["e"] = "";
         c.open_input(1, "e");
         c.read_line(1);
       },
       62},
      {"read_line with only a final Ctrl-Z left",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.files["z"] = "\x1a";
         c.open_input(1, "z");
         c.read_line(1);
       },
       62},
      {"a full disk at close",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.capacity["full"] = 3;
         c.open_output(1, "full");
         c.write_line(1, "abcdef");
         c.close_channel(1);
       },
       -28},
      {"what was written lost at close",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.lost_at_close.insert("lost");
         c.open_output(1, "lost");
         c.write_line(1, "abcdef");
         c.close_channel(1);
       },
       -13},
      {"a full disk at a full buffer",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.capacity["full"] = 100;
         c.open_output(1, "full");
         c.write_line(1, std::string(3000, 'x'));
       },
       -28},
      {"a full disk at a large block of bytes",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.capacity["full"] = 100;
         c.open_output(1, "full");
         c.write_bytes(1, std::string(3000, 'x'));
       },
       -28},
      {"33rd open channel",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.files["a"] = "";
         for (int i = 0; i < 33; ++i) c.open_input(i, "a");
       },
       -12},
      {"channel already open",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.files["a"] = "";
         c.open_input(5, "a");
         c.open_output(5, "b");
       },
       22},
      {"read_line on a closed channel", [](TextChannels& c, MemoryFileSystem&) { c.read_line(7); },
       24},
      {"write_line on a closed channel",
       [](TextChannels& c, MemoryFileSystem&) { c.write_line(7, "x"); }, 24},
      {"write_line on an input channel",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.files["a"] = "x\n";
         c.open_input(7, "a");
         c.write_line(7, "x");
       },
       24},
      {"read_line on channel 100", [](TextChannels& c, MemoryFileSystem&) { c.read_line(100); },
       21},
      {"write_line on channel 250",
       [](TextChannels& c, MemoryFileSystem&) { c.write_line(250, "x"); }, 21},
  };
  for (const ErrorCase& c : cases) {
    MemoryFileSystem files;
    TextChannels channels(files);
    try {
      c.act(channels, files);
      ADD_FAILURE() << c.label << ": nothing raised";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), c.number) << c.label << ": " << error.what();
    }
  }
}

TEST(TextChannelsTest, AFailedWriteIsNotTriedAgain) {
  MemoryFileSystem files;
  files.capacity["full"] = 3;
  TextChannels channels(files);
  channels.open_output(1, "full");
  channels.write_line(1, "abcdef");
  EXPECT_THROW(channels.close_channel(1), RunError);
  EXPECT_FALSE(channels.is_open(1));
  EXPECT_EQ(files.open_handles(), 0u);
  EXPECT_NO_THROW(channels.close_all_channels());
  EXPECT_EQ(files.files["full"], "abc");
}

TEST(TextChannelsTest, CloseAllClosesEveryChannelAndWritesItsOutput) {
  MemoryFileSystem files;
  files.capacity["full"] = 0;
  TextChannels channels(files);
  channels.open_output(2, "index");
  channels.write_line(2, "kept");
  channels.open_output(50, "full");
  channels.write_line(50, "lost");
  channels.open_output(99, "last");
  channels.write_line(99, "kept too");
  EXPECT_NO_THROW(channels.close_channel(17)) << "closing a channel never opened does nothing";
  try {
    channels.close_all_channels();
    ADD_FAILURE() << "the full disk was not reported";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -28);
  }
  EXPECT_EQ(files.files["index"], "kept\r\n");
  EXPECT_EQ(files.files["last"], "kept too\r\n");
  EXPECT_EQ(files.open_handles(), 0u);
}

TEST(TextChannelsTest, OnlyTheFirst240BytesOfANameAreUsed) {
  MemoryFileSystem files;
  TextChannels channels(files);
  const std::string name(300, 'n');
  channels.open_output(1, name);
  channels.close_channel(1);
  EXPECT_TRUE(files.files.contains(name.substr(0, 240)));
  EXPECT_TRUE(channels.file_exists(name));
}

// open_input_if_exists opens exactly what file_exists reports, in one look
// at the name, and a FIFO neither hangs it nor is read.
TEST(TextChannelsTest, FileExistsOnlyForVisibleRegularFiles) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("page.htm", "x");
  write_file(".hidden", "x");
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("page.htm", "link.htm");
  std::filesystem::create_symlink("gone.htm", "dangling.htm");
  std::filesystem::create_symlink("folder", "dirlink");
  std::filesystem::create_symlink("loop.htm", "loop.htm");
  ::mkfifo("pipe.htm", 0644);
  PosixFileSystem files;
  TextChannels channels(files);
  const std::vector<std::pair<std::string, bool>> cases = {
      {"page.htm", true},      {".hidden", false},  {"folder", false},   {"link.htm", true},
      {"dangling.htm", false}, {"dirlink", false},  {"pipe.htm", false}, {"missing", false},
      {"/dev/null", false},    {"loop.htm", false}, {"", false}};
  for (const auto& [name, exists] : cases) {
    EXPECT_EQ(channels.file_exists(name), exists) << name;
    EXPECT_EQ(channels.open_input_if_exists(1, name), exists) << name;
    if (exists) {
      EXPECT_EQ(channels.read_line(1), "x") << name;
    }
    channels.close_channel(1);
  }
}

TEST(TextChannelsTest, RealFilesRoundTripAndErrors) {
  TempDir dir;
  CurrentDir here(dir.path());
  PosixFileSystem files;
  TextChannels channels(files);
  write_file("old.txt", std::string(10000, 'o'));
  channels.open_output(3, "old.txt");
  channels.write_line(3, "<HR>");
  channels.close_channel(3);
  EXPECT_EQ(read_file("old.txt"), "<HR>\r\n");

  std::filesystem::create_directory("folder");
  channels.open_input(1, "folder");
  try {
    channels.at_end(1);
    ADD_FAILURE() << "reading a directory was not reported";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -13);
    EXPECT_NE(std::string(error.what()).find("\"folder\""), std::string::npos);
  }
  channels.close_channel(1);

  ::mkfifo("pipe", 0644);
  EXPECT_THROW(channels.open_output(1, "pipe"), RunError) << "a FIFO without reader must not block";
}

TEST(TextChannelsTest, FullDiskOnARealDevice) {
  PosixFileSystem files;
  TextChannels channels(files);
  channels.open_output(2, "/dev/full");
  channels.write_line(2, "line");
  try {
    channels.close_channel(2);
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -28);
  }
}

TEST(TextChannelsTest, AReplacementTakesThePlaceOfTheOldFileOnlyWhenWhole) {
  struct Case {
    const char* label;
    // Writes and closes, or fails; `files` holds "index" = "old" before.
    std::function<void(TextChannels&, MemoryFileSystem&)> act;
    std::string index;  // afterwards
  };
  const std::vector<Case> cases = {
      {"closed: the new lines stand in its place",
       [](TextChannels& c, MemoryFileSystem&) {
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         c.close_all_channels();
       },
       "new\r\n"},
      {"given up after a failure elsewhere: the old file stays",
       [](TextChannels& c, MemoryFileSystem&) {
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         c.abandon_replacements();
         c.close_all_channels();
       },
       "old"},
      {"a full disk: the old file stays",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.capacity["index"] = 2;
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         EXPECT_THROW(c.close_channel(2), RunError);
       },
       "old"},
      {"lost at close (EIO): the old file stays",
       [](TextChannels& c, MemoryFileSystem& f) {
         f.lost_at_close.insert("index");
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         EXPECT_THROW(c.close_channel(2), RunError);
       },
       "old"},
      {"never closed (the run was cut short): the old file stays",
       [](TextChannels& c, MemoryFileSystem&) {
         c.open_replacement(2, "index");
         c.write_line(2, std::string(5000, 'n'));
       },
       "old"},
      {"held when closed: the old file stays until it is put in place",
       [](TextChannels& c, MemoryFileSystem& f) {
         c.hold_replacements();
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         c.close_all_channels();
         EXPECT_EQ(f.files["index"], "old");
         EXPECT_EQ(f.files.size(), 2u) << "the new file waits beside it";
         c.put_replacements_in_place();
       },
       "new\r\n"},
      {"held, then given up: the old file stays",
       [](TextChannels& c, MemoryFileSystem&) {
         c.hold_replacements();
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         c.close_all_channels();
         c.abandon_replacements();
       },
       "old"},
      {"held, and the run cut short: the old file stays",
       [](TextChannels& c, MemoryFileSystem&) {
         c.hold_replacements();
         c.open_replacement(2, "index");
         c.write_line(2, "new");
         c.close_all_channels();
       },
       "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem files;
    files.files["index"] = "old";
    {
      TextChannels channels(files);
      c.act(channels, files);
    }
    EXPECT_EQ(files.files["index"], c.index);
    EXPECT_EQ(files.files.size(), 1u) << "no temporary file is left";
    EXPECT_EQ(files.open_handles(), 0u);
  }
}

TEST(TextChannelsTest, AReplacementOnDiskKeepsTheOldFileUntilItIsClosed) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("index.htm", "old\r\n");
  std::filesystem::permissions("index.htm", std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read);
  PosixFileSystem files;
  TextChannels channels(files);
  channels.open_replacement(2, "index.htm");
  channels.write_line(2, std::string(5000, 'n'));
  EXPECT_EQ(read_file("index.htm"), "old\r\n") << "what is written goes elsewhere";
  const auto names = testing::list_dir(dir.path());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[0].starts_with(".index.htm.kinlist-")) << names[0];
  channels.close_channel(2);
  EXPECT_EQ(read_file("index.htm"), std::string(5000, 'n') + "\r\n");
  EXPECT_EQ(testing::list_dir(dir.path()), std::vector<std::string>{"index.htm"});
  EXPECT_EQ(std::filesystem::status("index.htm").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read)
      << "the new file has the old one's permissions";
}

// A file named with its folder ("../export/family.ged") is written beside
// itself, in that folder, not under a name that begins with the folder.
TEST(TextChannelsTest, AReplacementInAnotherFolderIsWrittenInThatFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "pages");
  std::filesystem::create_directory(dir / "export");
  CurrentDir here(dir / "pages");
  PosixFileSystem files;
  TextChannels channels(files);
  for (const std::string& name :
       std::vector<std::string>{"../export/family.ged", (dir / "export" / "other.ged").string()}) {
    channels.open_replacement(2, name);
    channels.write_line(2, "0 HEAD");
    const std::string temporary =
        "." + std::filesystem::path(name).filename().string() + ".kinlist-";
    const auto names = testing::list_dir(dir / "export");
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& entry) {
      return entry.starts_with(temporary);
    })) << name;
    channels.close_channel(2);
    EXPECT_EQ(read_file(name), "0 HEAD\r\n");
  }
  EXPECT_EQ(testing::list_dir(dir / "export"),
            (std::vector<std::string>{"family.ged", "other.ged"}));
  EXPECT_EQ(testing::list_dir(dir / "pages"), std::vector<std::string>{});
}

// A replacement told to replace the file that a link leads to replaces
// that file whole, beside itself, and the link stays; one told to replace
// the name replaces the link itself. Nothing but a file or a link is ever
// replaced: a device stays what it is.
TEST(TextChannelsTest, AReplacementOfALinkReplacesWhatItIsToldTo) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("target", "old\r\n");
  std::filesystem::create_symlink("target", "link");
  PosixFileSystem files;
  TextChannels channels(files);
  channels.open_replacement(2, "link", (dir / "target").string());
  channels.write_line(2, "new");
  EXPECT_EQ(read_file("target"), "old\r\n") << "until it is closed";
  channels.close_channel(2);
  EXPECT_TRUE(std::filesystem::is_symlink("link"));
  EXPECT_EQ(read_file("target"), "new\r\n");

  channels.open_replacement(2, "link");
  channels.write_line(2, "a file of its own");
  channels.close_channel(2);
  EXPECT_FALSE(std::filesystem::is_symlink("link"));
  EXPECT_EQ(read_file("link"), "a file of its own\r\n");
  EXPECT_EQ(read_file("target"), "new\r\n");

  std::filesystem::create_directory("folder");
  ::mkfifo("pipe", 0644);
  for (const char* name : {"folder", "pipe"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(channels.open_replacement(2, name), RunError);
  }
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
  EXPECT_EQ(testing::list_dir(dir.path()),
            (std::vector<std::string>{"folder", "link", "pipe", "target"}));
}

struct OwnFileCase {
  const char* label;
  // Puts something at "own"; "outside" is a file that must stay as it is.
  void (*make)();
  int error;  // 0 when the file is made, else the errno of the failure
};

TEST(TextChannelsTest, AFileOfTheRunsOwnIsNeverWrittenThroughAnythingElse) {
  const std::vector<OwnFileCase> cases = {
      {"nothing there", [] {}, 0},
      {"a file of its own", [] { write_file("own", std::string(3000, 'o')); }, 0},
      {"a symbolic link", [] { std::filesystem::create_symlink("outside", "own"); }, 0},
      {"a dangling symbolic link", [] { std::filesystem::create_symlink("missing", "own"); }, 0},
      {"a second name of another file", [] { std::filesystem::create_hard_link("outside", "own"); },
       0},
      {"a FIFO", [] { ::mkfifo("own", 0644); }, 0},
      {"a directory", [] { std::filesystem::create_directory("own"); }, EISDIR},
  };
  for (const OwnFileCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    CurrentDir here(dir.path());
    write_file("outside", "the user's\n");
    c.make();
    PosixFileSystem files;
    TextChannels channels(files);
    if (c.error != 0) {
      try {
        channels.open_own_output(3, "own");
        ADD_FAILURE() << "nothing raised";
      } catch (const RunError& error) {
        EXPECT_EQ(error.number(), -2);
        EXPECT_EQ(std::string(error.what()),
                  "cannot create \"own\": " + std::string(std::strerror(c.error)));
      }
    } else {
      channels.open_own_output(3, "own");
      channels.write_line(3, "dir *.htm > temp");
      channels.close_channel(3);
      EXPECT_EQ(read_file("own"), "dir *.htm > temp\r\n");
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("own")));
      EXPECT_EQ(std::filesystem::hard_link_count("own"), 1u);
    }
    EXPECT_EQ(read_file("outside"), "the user's\n");
    EXPECT_FALSE(std::filesystem::exists("missing"));
  }
}

}  // namespace
}  // namespace kinlist
