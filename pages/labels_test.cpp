#include "pages/labels.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kinlist {
namespace {

// Lines 1 to 9 of the settings file each set a label of their own, in the
// order of the set; no other line sets any.
TEST(LabelsTest, EachLineOfTheSettingsSetsALabelOfItsOwn) {
  LabelSet labels;
  std::vector<const std::string*> set_by_line;
  for (std::uint32_t line = 0; line <= label_count + 1; ++line) {
    std::string* label = settings_label(labels, line);
    if (line == 0 || line > label_count) {
      EXPECT_EQ(label, nullptr) << line;
    } else if (label != nullptr) {
      set_by_line.push_back(label);
    }
  }
  ASSERT_EQ(set_by_line.size(), label_count);
  EXPECT_EQ(set_by_line.front(), &labels.title_text);
  EXPECT_EQ(set_by_line.back(), &labels.chart_label);
  EXPECT_EQ(std::set<const std::string*>(set_by_line.begin(), set_by_line.end()).size(),
            label_count);
  for (std::size_t at = 1; at < set_by_line.size(); ++at) {
    EXPECT_LT(set_by_line[at - 1], set_by_line[at]) << "in the order of the set";
  }
}

TEST(LabelsTest, TheHeadingsAreTheThreeThePagesAreReadFor) {
  std::vector<std::string> headings;
  for (std::size_t label = 1; label <= label_count; ++label) {
    const LabelRole role = label_entry(label).role;
    if (role == LabelRole::parents_heading || role == LabelRole::info_heading) {
      headings.push_back(default_label(label));
    }
    EXPECT_FALSE(label_entry(label).name.empty()) << label;
  }
  EXPECT_EQ(headings,
            (std::vector<std::string>{"parents", "residence and occupations", "documents"}));
}

}  // namespace
}  // namespace kinlist
