#include "check/missed_heading.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(MissedHeadingTest, FindsTheHeadingAndWritesItAsARunReadsIt) {
  struct Case {
    const char* label;
    std::string line;
    std::string written;  // empty: no missed heading
    std::string advised = {};
  };
  const std::vector<Case> cases = {
      {"a capital B", "<B>parents</B>", "<B>parents</B>", "<b>parents</b>"},
      {"another letter case after a blank", "<b> Parents</b>", "<b> Parents</b>", "<b>parents</b>"},
      {"a word processor's colour inside the bold", "<b><font color=\"#800000\">parents</font></b>",
       "<b><font color=\"#800000\">parents</font></b>",
       "<font color=\"#800000\"><b>parents</b></font>"},
      {"strong", "<strong>parents</strong>", "<strong>parents</strong>", "<b>parents</b>"},
      {"a heading element", "<h3>Parents</h3>", "<h3>Parents</h3>", "<h3><b>parents</b></h3>"},
      {"words after the label, a break after the heading", "<P><B>Parents:</B><BR>",
       "<P><B>Parents:</B>", "<P><b>parents:</b>"},
      {"a word that goes on is another word", "<B>parents-in-law</B>", ""},
      {"a plain word in a sentence", "Her parents came from Ee", ""},
      {"a link's text", "<a href=\"x.htm\">parents</a>", ""},
      {"italic alone is no heading", "<i>parents</i>", ""},
  };
  for (const Case& c : cases) {
    const auto missed = find_missed_heading(c.line, "parents");
    if (c.written.empty()) {
      EXPECT_FALSE(missed) << c.label;
      continue;
    }
    ASSERT_TRUE(missed) << c.label;
    EXPECT_EQ(missed->written, c.written) << c.label;
    EXPECT_EQ(missed->advised, c.advised) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
