#pragma once

#include <functional>
#include <string>

#include "pages/labels.h"

namespace kinlist {

class TextChannels;

// Reads the settings file on its channel, when it exists, line by line:
// line n replaces label n of `labels`, and each line is then handed to
// `take_line` (when given) with whether it was cut at the longest line a
// run reads. The file is read to its end, or until `take_line` returns
// false. Returns whether the file exists. A failure to read it throws
// RunError, the channel left to the caller to close.
bool read_label_settings(
    TextChannels& channels, LabelSet& labels,
    const std::function<bool(const std::string& line, bool cut)>& take_line = {});

// The default labels, with line n of the settings file (read on its
// channel) replacing label n for each label, when the file exists.
LabelSet load_label_settings(TextChannels& channels);

}  // namespace kinlist
