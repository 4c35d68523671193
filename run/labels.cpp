#include "run/labels.h"

#include <array>
#include <cstdint>

#include "host/text_channels.h"

namespace kinlist {

LabelSet load_label_settings(TextChannels& channels) {
  LabelSet labels;
  if (!channels.file_exists(settings_file_name)) return labels;
  constexpr int channel = 1;
  const std::array<std::string*, 9> by_line = {
      &labels.title_text,     &labels.subtitle_text,   &labels.info_label,
      &labels.parents_label,  &labels.married_label,   &labels.children_label,
      &labels.residence_label, &labels.documents_label, &labels.chart_label};
  channels.open_input(channel, settings_file_name);
  // Read to the end: lines after the ninth are read and have no effect.
  for (std::uint32_t line = 1; !channels.at_end(channel); ++line) {
    std::string text = channels.read_line(channel);
    if (line <= by_line.size()) *by_line[line - 1] = std::move(text);
  }
  channels.close_channel(channel);
  return labels;
}

}  // namespace kinlist
