#include "run/label_settings.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"

namespace kinlist {
namespace {

std::vector<std::string> as_list(const LabelSet& l) {
  return {l.title_text,     l.subtitle_text,   l.info_label,      l.parents_label, l.married_label,
          l.children_label, l.residence_label, l.documents_label, l.chart_label};
}

const std::vector<std::string> defaults = {"",
                                           "",
                                           "lines info",
                                           "parents",
                                           "married with",
                                           "children",
                                           "residence and occupations",
                                           "documents",
                                           "quarter schedule"};

TEST(LabelSettingsTest, SettingsFileReplacesLabelsByLine) {
  struct Case {
    const char* label;
    std::optional<std::string> file;
    std::vector<std::string> labels;
  };
  auto with = [](const std::vector<std::pair<std::size_t, std::string>>& changes) {
    std::vector<std::string> labels = defaults;
    for (auto& [line, text] : changes) labels[line - 1] = text;
    return labels;
  };
  const std::string long_line(300, 't');
  const std::vector<Case> cases = {
      {"no settings file", std::nullopt, defaults},
      {"an empty file", "", defaults},
      {"three lines", "Smit\r\nsince 1800\r\nnotes\r\n",
       with({{1, "Smit"}, {2, "since 1800"}, {3, "notes"}})},
      {"an empty third line", "a\nb\n\n", with({{1, "a"}, {2, "b"}, {3, ""}})},
      {"twelve lines",
       "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"blanks stay", "  x \n \n", with({{1, "  x "}, {2, " "}})},
      {"a 300-byte first line", long_line + "\r\nsecond\r\n",
       with({{1, long_line.substr(0, 261)}, {2, long_line.substr(0, 39)}, {3, "second"}})},
      {"a Ctrl-Z after the last line end", "T\r\n\x1a", with({{1, "T"}})},
      {"a last line without a line feed", "T\r\nS", with({{1, "T"}, {2, "S"}})},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    if (c.file) files.files["kinlist.txt"] = *c.file;
    TextChannels channels(files);
    EXPECT_EQ(as_list(load_label_settings(channels)), c.labels) << c.label;
    EXPECT_FALSE(channels.is_open(1)) << c.label;
  }
}

TEST(LabelSettingsTest, AHiddenOrUnreadableSettingsFile) {
  MemoryFileSystem files;
  files.files[".kinlist.txt"] = "x\n";
  {
    TextChannels channels(files);
    EXPECT_EQ(as_list(load_label_settings(channels)), defaults);
  }
  files.locked = {"kinlist.txt"};
  TextChannels channels(files);
  try {
    load_label_settings(channels);
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), -2);
  }
}

}  // namespace
}  // namespace kinlist
