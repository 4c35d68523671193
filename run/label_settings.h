#pragma once

#include "pages/labels.h"

namespace kinlist {

class TextChannels;

// The default labels, with line n of the settings file (read on its
// channel) replacing label n for each label, when the file exists.
LabelSet load_label_settings(TextChannels& channels);

}  // namespace kinlist
