#pragma once

#include <cstdint>
#include <string>

namespace kinlist {

class TextChannels;

// The nine texts the pages are searched for and the index shows, in the
// order of the lines of the settings file.
struct LabelSet {
  std::string title_text;
  std::string subtitle_text;
  std::string info_label = "lines info";
  std::string parents_label = "parents";
  std::string married_label = "married with";
  std::string children_label = "children";
  std::string residence_label = "residence and occupations";
  std::string documents_label = "documents";
  std::string chart_label = "quarter schedule";
};

// The label that line n of the settings file replaces, for n from 1 to 9;
// nullptr for every other n.
std::string* settings_label(LabelSet& labels, std::uint32_t line);

// The default labels, with line n of "kinlist.txt" (read on channel 1)
// replacing label n for n from 1 to 9, when the file exists.
LabelSet load_label_settings(TextChannels& channels);

}  // namespace kinlist
