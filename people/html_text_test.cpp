#include "people/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

TEST(HtmlTextTest, TextAsABrowserShowsIt) {
  struct Case {
    const char* html;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"<B>married with</B><BR>", "married with"},
      {"Jos&eacute; &amp; M&#252;ller &#x20AC;", "Jos\xC3\xA9 & M\xC3\xBCller \xE2\x82\xAC"},
      {"&nbsp;&nbsp;Jan&nbsp", "Jan"},
      {"caf&eacutes; AT&T &unknown; &#150;", "caf\xC3\xA9s; AT&T &unknown; \xE2\x80\x93"},
      {"&#1;&#0;x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
      {"Jan <i>de</i> Vries<!-- a note -->", "Jan de Vries"},
      {"Jan<br>Vries", "Jan Vries"},
      {"a <b>", "a"},
      {"x < y", "x < y"},
      {"<a title=\"a > b\" href=x.htm>Jan</a>", "Jan"},
      {"<script>var x = '<b>';</script>Jan", "Jan"},
      // What editors write around the text: XHTML, a word processor's
      // conditional comments, its lists' numbers and its own tags.
      {"<?xml version=\"1.0\"?><p>Jan<br />Bos</p>", "Jan Bos"},
      {"<!--[if gte mso 9]><xml><o:Author>Jan</o:Author></xml><![endif]-->Piet", "Piet"},
      {"<![if !supportLists]>1.<span style='font:7.0pt'>&nbsp;&nbsp;</span><![endif]>Ann",
       "1. Ann"},
      {"<span lang=DE style='font-family:\"Times New Roman\"'>Eltern<o:p></o:p></span>", "Eltern"},
      {"<p class=MsoNormal><o:p>&nbsp;</o:p></p>", ""},
      {"<style><!-- p.MsoNormal {margin:0} --></style>Kinder", "Kinder"},
  };
  for (const Case& c : cases) EXPECT_EQ(visible_text(c.html), c.text) << c.html;
}

// Long texts are taken a block of 16 bytes at a time where they hold
// nothing to collapse: runs of blanks at every place of a block, and at its
// ends, still come out as one space between the words and none at the ends.
TEST(HtmlTextTest, BlanksCollapsedWhereverTheyStandInALongText) {
  const std::vector<std::string> blanks = {" ",    "  ",       "\t",   " \n ",
                                           "\r\n", "\xC2\xA0", "\f\v", " \xC2\xA0 "};
  const std::vector<std::string> words = {
      "a", "Jan", "Pieters", "Grietje", "1898,", "\xC3\xA9t\xC3\xA9", "\xC2\xA2", "tenant-farmer"};
  for (std::size_t start = 0; start < blanks.size(); ++start) {
    std::string text = start % 2 == 0 ? blanks[start] : "";
    std::string expected;
    for (std::size_t i = 0; i < 200; ++i) {
      const std::string& word = words[(i * 3 + start) % words.size()];
      text += word;
      // Mostly single spaces, as texts are, with the other blanks among them.
      text += i % 5 == 0 ? blanks[(i / 5 + start) % blanks.size()] : " ";
      expected += (expected.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(collapse_blanks(text), expected) << "texts from " << start;
    EXPECT_EQ(shown_text(text + "&amp;"), expected + " &") << "texts from " << start;
  }
}

TEST(HtmlTextTest, ACollapsedViewIsTheTextItselfWhereItIsCollapsed) {
  for (const std::string text :
       {"", "Jan de Vries", "Jos\xC3\xA9", " Jan", "Jan ", "Jan  de", "Jan\tde",
        "Jan\xC2\xA0\x64\x65", "\xC2\xA0", "a\nb", "\xC2\xA2 x"}) {
    std::string held;
    const std::string_view view = collapsed_view(text, held);
    EXPECT_EQ(view, collapse_blanks(text)) << text;
    EXPECT_EQ(view.data() == text.data(), view == text) << text;
  }
}

}  // namespace
}  // namespace kinlist
