#include "pages/labels.h"

namespace kinlist {

const LabelEntry& label_entry(std::size_t number) { return label_entries.at(number - 1); }

const std::string& default_label(std::size_t number) {
  static const LabelSet defaults;
  return defaults.*label_entry(number).field;
}

std::string* settings_label(LabelSet& labels, std::uint32_t line) {
  if (line < 1 || line > label_count) return nullptr;
  return &(labels.*label_entry(line).field);
}

}  // namespace kinlist
