#include "pages/page_scan.h"

#include "host/text_channels.h"
#include "pages/working_copies.h"
#include "run/labels.h"

namespace kinlist {
namespace {

constexpr std::string_view end_marker = "/HTML";
constexpr std::string_view rule_marker = "<HR>";
constexpr std::string_view lone_break = "<BR>";
constexpr std::string_view heading_prefix = "<b>";

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

char upper_byte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  const bool lowered = (value >= 'a' && value <= 'z') || (value >= 224 && value <= 254);
  return lowered ? static_cast<char>(value - 32) : byte;
}

}  // namespace

std::string upper_case_form(std::string_view line) {
  std::string upper(line);
  for (char& byte : upper) byte = upper_byte(byte);
  return upper;
}

PageScan::PageScan(const LabelSet& labels)
    : parents_heading_(std::string(heading_prefix) + labels.parents_label),
      residence_heading_(std::string(heading_prefix) + labels.residence_label),
      documents_heading_(std::string(heading_prefix) + labels.documents_label) {}

bool PageScan::scan_line(std::string_view line) {
  upper_.resize(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) upper_[i] = upper_byte(line[i]);
  const std::string_view upper = upper_;

  if (contains(upper, end_marker)) return false;
  const bool rule = contains(upper, rule_marker);
  if (rule && state_.capturing_parents) state_.capturing_parents = false;
  if (rule && state_.in_info_section) state_.in_info_section = false;
  if (state_.capturing_parents) {
    ++state_.captured_line_count;
    if (state_.captured_line_count <= 2) {
      result_.first_parent_text += line;
    } else if (state_.captured_line_count <= 4) {
      result_.second_parent_text += line;
    }
  }
  if (state_.in_info_section && !contains(upper, picture_marker) && upper != lone_break) {
    ++result_.info_line_count;
  }
  // A heading only takes effect from the next line on.
  if (contains(line, parents_heading_) && state_.captured_line_count == 0) {
    state_.capturing_parents = true;
  }
  if (contains(line, residence_heading_) || contains(line, documents_heading_)) {
    state_.in_info_section = true;
  }
  return true;
}

PageScanResult scan_working_copy(TextChannels& channels, int slot, const LabelSet& labels) {
  const std::string name = working_copy_name(slot);
  if (!channels.file_exists(name)) return {};
  constexpr int channel = 1;
  PageScan scan(labels);
  std::string line;
  channels.open_input(channel, name);
  while (!channels.at_end(channel)) {
    channels.read_line(channel, line);
    if (!scan.scan_line(line)) break;
  }
  channels.close_channel(channel);
  return scan.result();
}

}  // namespace kinlist
