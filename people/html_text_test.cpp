#include "people/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/link_target.h"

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
  };
  for (const Case& c : cases) EXPECT_EQ(visible_text(c.html), c.text) << c.html;
}

TEST(HtmlTextTest, TheFileOfThisFolderThatALinkNames) {
  struct Case {
    const char* target;
    std::optional<std::string> file;
  };
  const std::vector<Case> cases = {
      {"1898-03-14_jan_de_vries.htm", "1898-03-14_jan_de_vries.htm"},
      {"./1898_jan.htm#top", "1898_jan.htm"},
      {" 1898_jan.htm?x=1 ", "1898_jan.htm"},
      {"file:///home/ann/family/1898_jan.htm", "1898_jan.htm"},
      {"FILE:///C:\\family\\1898_jan.htm", "1898_jan.htm"},
      {"1898_jos%C3%A9.htm", "1898_jos\xC3\xA9.htm"},
      {".htm", ".htm"},
      // A colon after a byte that no scheme holds is part of the name.
      {"1898-03-14_jan:x.htm", "1898-03-14_jan:x.htm"},
      {"C:\\family\\1898_jan.htm", std::nullopt},
      {"http://archives.example.org/html/kollum.htm", std::nullopt},
      {"mailto:ann@example.org", std::nullopt},
      {"../other/1898_jan.htm", std::nullopt},
      {"#top", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(linked_file_name(c.target), c.file) << c.target;
}

}  // namespace
}  // namespace kinlist
