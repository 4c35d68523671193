#include "host/text_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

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

// Everything that can still be read from a descriptor, which it closes.
std::string drained(int descriptor) {
  std::string all;
  char block[4096];
  for (ssize_t got; (got = ::read(descriptor, block, sizeof block)) > 0;) {
    all.append(block, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return all;
}

// A text written to a file whose writes fail (a pipe that nobody reads),
// and then, once the file is a file again, a second text: through
// FileTextOutput itself and through an std::ostream over it.
TEST(TextOutputTest, ATextAfterAFailedWriteIsWrittenAllTheSame) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  for (const bool as_stream : {false, true}) {
    SCOPED_TRACE(as_stream ? "std::ostream" : "FileTextOutput");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::FILE* errors = ::fdopen(ends[1], "w");
    ASSERT_NE(errors, nullptr);
    FileTextOutput output(errors);
    TextOutputBuffer buffer(output);
    std::ostream stream(&buffer);
    const auto say = [&](const std::string& text) {
      if (as_stream) {
        stream << text << '\n' << std::flush;
      } else {
        output.write(text + "\n");
      }
    };
    say("lost with the pipe");
    SharedFile shared;
    ASSERT_EQ(::dup2(::fileno(shared.first), ::fileno(errors)), ::fileno(errors));
    say("the report of the end");
    EXPECT_TRUE(stream.good());
    std::fclose(errors);
    EXPECT_EQ(shared.bytes(), "the report of the end\n");
  }
  std::signal(SIGPIPE, previous);
}

// The pipe is full, so the write waits for its reader; a signal whose
// handler does not restart calls comes meanwhile, and only then does the
// reader take what the pipe holds.
TEST(TextOutputTest, AWriteThatASignalCutsShortGoesOnWhereItStopped) {
  struct sigaction quiet {};
  quiet.sa_handler = [](int) {};
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &quiet, &previous), 0);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const std::string filler(1024, 'x');
  std::size_t held = 0;
  for (ssize_t put; (put = ::write(ends[1], filler.data(), filler.size())) > 0;) {
    held += static_cast<std::size_t>(put);
  }
  ::fcntl(ends[1], F_SETFL, 0);

  const pthread_t writer = ::pthread_self();
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::pthread_kill(writer, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    received = drained(ends[0]);
  });
  std::FILE* errors = ::fdopen(ends[1], "w");
  ASSERT_NE(errors, nullptr);
  const std::string note = "kinlist: the run was stopped\n";
  FileTextOutput(errors).write(note);
  std::fclose(errors);
  reader.join();
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(received.size(), held + note.size());
  EXPECT_EQ(received.substr(held), note);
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
