#include "run/index_file.h"

#include <string>
#include <vector>

#include "host/text_channels.h"
#include "index/generations_chart.h"
#include "index/index_document.h"
#include "pages/labels.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

void write_lines(TextChannels& channels, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) channels.write_line(index_channel, line);
}

}  // namespace

bool index_is_kinlists(TextChannels& channels) {
  channels.open_input(index_channel, index_file_name);
  std::vector<std::string> first_lines;
  while (first_lines.size() < index_opening_line_count && !channels.at_end(index_channel)) {
    first_lines.push_back(channels.read_line(index_channel));
  }
  channels.close_channel(index_channel);
  return begins_as_index(first_lines);
}

void open_index_document(TextChannels& channels, const LabelSet& labels,
                         const IndexWriting& writing) {
  // Written beside the old index and put in its place only when whole, so
  // that a run that fails or is killed leaves the old index as it was.
  if (writing.into) {
    channels.open_output(index_channel, index_file_name);
  } else {
    channels.open_replacement(index_channel, index_file_name, writing.replaced);
  }
  write_lines(channels, index_head_lines(labels.title_text, labels.subtitle_text));
}

void write_index_entry(TextChannels& channels, std::string_view page_name,
                       std::string_view info_mark) {
  channels.write_line(index_channel, index_entry_line(page_name, info_mark));
}

void write_index_rule(TextChannels& channels) {
  channels.write_line(index_channel, index_rule_line);
}

void write_generations_chart(TextChannels& channels, const GenerationGrid& grid,
                             const LabelSet& labels) {
  write_lines(channels, generations_chart_lines(grid, labels.chart_label, labels.title_text));
}

void write_index_tail(TextChannels& channels) { write_lines(channels, index_tail_lines()); }

}  // namespace kinlist
