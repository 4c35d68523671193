// The page scan over a large page in memory: the line steps alone, on lines
// split with memchr, and the whole scan of a working copy through the line
// reader. Compare with BM_MemchrLineSplit.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/scan_input.h"
#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "pages/page_scan.h"
#include "run/label_settings.h"
#include "run/page_pass.h"

namespace kinlist::bench {
namespace {

// The lines as the line reader gives them: at most 261 bytes, without the
// line feed and one carriage return before it.
std::vector<std::string_view> reader_lines(const std::string& text) {
  std::vector<std::string_view> lines;
  const char* next = text.data();
  const char* const end = next + text.size();
  while (next < end) {
    const std::size_t room =
        std::min<std::size_t>(static_cast<std::size_t>(end - next), TextChannels::max_line_length);
    const auto* feed = static_cast<const char*>(std::memchr(next, '\n', room));
    std::string_view line(next, feed ? static_cast<std::size_t>(feed - next) : room);
    next += line.size() + (feed ? 1 : 0);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

void BM_PageScanLines(benchmark::State& state) {
  const std::vector<std::string_view> lines = reader_lines(scan_input());
  const LabelSet labels;
  for (auto _ : state) {
    PageScan scan(labels.parents_label, labels.residence_label, labels.documents_label);
    for (std::string_view line : lines) {
      if (!scan.scan_line(line)) break;
    }
    benchmark::DoNotOptimize(scan.result().info_line_count);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scan_input().size()));
}
BENCHMARK(BM_PageScanLines);

void BM_ScanWorkingCopy(benchmark::State& state) {
  MemoryFileSystem files;
  files.files[scan_input_name] = scan_input();
  TextChannels channels(files);
  const LabelSet labels;
  for (auto _ : state) {
    const PageScanResult result = scan_working_copy(channels, 0, labels);
    benchmark::DoNotOptimize(result.info_line_count);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scan_input().size()));
}
BENCHMARK(BM_ScanWorkingCopy);

}  // namespace
}  // namespace kinlist::bench
