// The line reader against the floor of its work: a memchr line split of
// the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/scan_input.h"
#include "host/memory_file_system.h"
#include "host/text_channels.h"

namespace kinlist::bench {
namespace {

void BM_MemchrLineSplit(benchmark::State& state) {
  const std::string& text = scan_input();
  for (auto _ : state) {
    const char* next = text.data();
    const char* const end = next + text.size();
    while (next < end) {
      const auto* feed =
          static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
      const char* const line_end = feed ? feed : end;
      std::string_view line(next, static_cast<std::size_t>(line_end - next));
      benchmark::DoNotOptimize(line);
      next = line_end + 1;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_MemchrLineSplit);

void BM_LineReader(benchmark::State& state) {
  MemoryFileSystem files;
  files.files[scan_input_name] = scan_input();
  TextChannels channels(files);
  std::string line;
  for (auto _ : state) {
    channels.open_input(1, scan_input_name);
    while (!channels.at_end(1)) {
      channels.read_line(1, line);
      benchmark::DoNotOptimize(line.data());
    }
    channels.close_channel(1);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scan_input().size()));
}
BENCHMARK(BM_LineReader);

}  // namespace
}  // namespace kinlist::bench
