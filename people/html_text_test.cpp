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

}  // namespace
}  // namespace kinlist
