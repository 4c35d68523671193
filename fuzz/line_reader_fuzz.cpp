// The line reader over arbitrary bytes. The first input byte sets the most
// a read of the file returns at once (0: no limit), so that every buffer
// boundary and every short read is met; the rest is the file.
//
// Invariants: reading while at_end() is false never fails and gives the
// lines of the reference rules, none longer than 261 bytes; the lines with
// the line ends taken away give back the file byte for byte; the file is
// not changed and no handle stays open.

#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "reference_lines.h"

namespace {

using kinlist::MemoryFileSystem;

// Files in memory that hand out at most `limit` bytes per read, as a pipe
// or a slow disk may.
class ShortReads final : public MemoryFileSystem {
 public:
  explicit ShortReads(std::size_t limit) : limit_(limit) {}

  std::ptrdiff_t read(int handle, std::span<char> into) override {
    if (limit_ > 0 && into.size() > limit_) into = into.first(limit_);
    return MemoryFileSystem::read(handle, into);
  }

 private:
  std::size_t limit_;
};

bool is_line_end(const std::string& removed) {
  return removed.empty() || removed == "\r" || removed == "\n" || removed == "\r\n" ||
         removed == "\x1a" || removed == "\r\x1a";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t read_limit = data[0];
  const std::string file(kinlist::fuzz::as_text(data + 1, size - 1));

  ShortReads files(read_limit);
  files.files["page"] = file;
  constexpr int channel = 7;
  std::vector<std::string> lines;
  try {
    kinlist::TextChannels channels(files);
    channels.open_input(channel, "page");
    std::string reused;
    while (!channels.at_end(channel)) {
      FUZZ_CHECK(lines.size() <= file.size());
      // The three forms of read_line, in turn.
      if (lines.size() % 3 == 0) {
        lines.push_back(channels.read_line(channel));
      } else if (lines.size() % 3 == 1) {
        channels.read_line(channel, reused);
        lines.push_back(reused);
      } else {
        lines.emplace_back(channels.read_line_view(channel));
      }
    }
    FUZZ_CHECK(channels.at_end(channel));
    channels.close_all_channels();
  } catch (const kinlist::RunError& error) {
    std::fprintf(stderr, "RunError %d: %s\n", error.number(), error.what());
    FUZZ_FAIL("reading while at_end() is false never fails");
  }

  const kinlist::fuzz::ReferenceLines reference = kinlist::fuzz::reference_lines(file);
  std::string rebuilt;
  for (const auto& line : reference.lines) {
    FUZZ_CHECK(is_line_end(line.removed));
    rebuilt += line.text + line.removed;
  }
  rebuilt += reference.trailer;
  FUZZ_CHECK(rebuilt == file);
  FUZZ_CHECK(reference.trailer.empty() || reference.trailer == "\x1a");

  FUZZ_CHECK(lines.size() == reference.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].size() <= kinlist::TextChannels::max_line_length);
    FUZZ_CHECK(lines[i] == reference.lines[i].text);
  }
  FUZZ_CHECK(files.files.at("page") == file);
  FUZZ_CHECK(files.open_handles() == 0);
  return 0;
}
