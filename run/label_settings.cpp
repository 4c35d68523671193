#include "run/label_settings.h"

#include <cstdint>

#include "host/text_channels.h"
#include "pages/working_files.h"

namespace kinlist {

bool read_label_settings(TextChannels& channels, LabelSet& labels,
                         const std::function<bool(const std::string& line, bool cut)>& take_line) {
  // The user's own file: opened as any file is, so that the read counts as
  // a read of it (open_input_if_exists leaves no access time).
  if (!channels.file_exists(settings_file_name)) return false;
  channels.open_input(settings_channel, settings_file_name);
  // Lines after the last label's are read and have no effect.
  for (std::uint32_t line = 1; !channels.at_end(settings_channel); ++line) {
    const std::string text = channels.read_line(settings_channel);
    if (std::string* label = settings_label(labels, line)) *label = text;
    if (take_line && !take_line(text, channels.line_was_cut(settings_channel))) break;
  }
  channels.close_channel(settings_channel);
  return true;
}

LabelSet load_label_settings(TextChannels& channels) {
  LabelSet labels;
  read_label_settings(channels, labels);
  return labels;
}

}  // namespace kinlist
