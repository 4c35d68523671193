#include "host/text_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace kinlist {
namespace {

using namespace std::string_literals;

// Two streams of the C library on one file, each with a buffer of its own,
// as standard output and standard error are on a run's log.
struct SharedFile {
  std::FILE* file = std::tmpfile();
  std::FILE* first = ::fdopen(::dup(::fileno(file)), "w");
  std::FILE* second = ::fdopen(::dup(::fileno(file)), "w");

  ~SharedFile() {
    std::fclose(first);
    std::fclose(second);
    std::fclose(file);
  }

  std::string bytes() {
    std::fflush(first);
    std::fflush(second);
    std::rewind(file);
    std::string all;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) all += static_cast<char>(c);
    return all;
  }
};

TEST(TextOutputTest, ATextFollowsWhatTheStreamFlushedFirstHolds) {
  SharedFile shared;
  std::fputs("a window line\n", shared.first);
  FileTextOutput(shared.second, shared.first).write("a note, \xe9 and \0\n"s);
  std::fputs("the next window line\n", shared.first);
  EXPECT_EQ(shared.bytes(), "a window line\na note, \xe9 and \0\nthe next window line\n"s);
}

TEST(TextOutputTest, AStreamOverAFileOfTheCLibraryWritesItsBytesAndTellsAFailure) {
  SharedFile shared;
  FileStreamBuffer buffer(shared.second);
  std::ostream out(&buffer);
  out << "kinlist: " << 601 << ' ' << "\xe9\0"s << std::endl;
  EXPECT_TRUE(out.good());
  EXPECT_EQ(shared.bytes(), "kinlist: 601 \xe9\0\n"s);

  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  FileStreamBuffer full_buffer(full);
  std::ostream to_full(&full_buffer);
  to_full << "a relationship" << std::flush;
  EXPECT_FALSE(to_full.good());
  std::fclose(full);
}

}  // namespace
}  // namespace kinlist
