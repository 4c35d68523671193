#include "pages/name_escapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/text_encoding.h"

namespace kinlist {
namespace {

struct Case {
  const char* label;
  std::string name;
  std::string escaped;
};

TEST(NameEscapesTest, LinkTarget) {
  const std::vector<Case> cases = {
      {"plain ASCII stays", "1850-01-01_jan_de_vries.htm", "1850-01-01_jan_de_vries.htm"},
      {"signs a browser leaves alone stay", "1908_!$'()*+,;=@[]^`{|}~.htm",
       "1908_!$'()*+,;=@[]^`{|}~.htm"},
      {"a colon after a date stays", "1901_a:b.htm", "1901_a:b.htm"},
      {"a blank inside stays", "1900.htm b.htm", "1900.htm b.htm"},
      {"a folder's slash stays", "../1920_b/c.htm", "../1920_b/c.htm"},
      {"UTF-8 as its bytes", "1850_jos\xC3\xA9_m\xC3\xBCller.htm",
       "1850_jos%C3%A9_m%C3%BCller.htm"},
      {"windows-1252 as its bytes", "1851_jos\xE9.htm", "1851_jos%E9.htm"},
      {"NFD as its bytes", "1852_jose\xCC\x81.htm", "1852_jose%CC%81.htm"},
      {"anchor and query", "1860_#1?x.htm", "1860_%231%3Fx.htm"},
      {"a per cent sign, even one that reads as an escape", "1862_100%_%41.htm",
       "1862_100%25_%2541.htm"},
      {"an ampersand, even one that reads as a reference", "1870_a&amp;b.htm",
       "1870_a%26amp;b.htm"},
      {"quotes and angle brackets", "1901_a\"onmouseover=\"alert(1)<b>.htm",
       "1901_a%22onmouseover=%22alert(1)%3Cb%3E.htm"},
      {"a backslash", "1905_a\\b.htm", "1905_a%5Cb.htm"},
      {"control bytes and DEL", std::string("1906_\t\r\n\x01\x7F\0.htm", 15),
       "1906_%09%0D%0A%01%7F%00.htm"},
      {"a blank at either end", " 1907 .htm ", "%201907 .htm%20"},
      {"a scheme", "javascript:alert(1).htm", "javascript%3Aalert(1).htm"},
      {"a scheme with its signs", "view-source+x.1:a.htm", "view-source+x.1%3Aa.htm"},
      {"the page's own scheme", "file:x.htm", "file%3Ax.htm"},
      {"a drive letter", "C:x.htm", "C%3Ax.htm"},
      {"only the scheme's colon", "mailto:a:b.htm", "mailto%3Aa:b.htm"},
      {"no scheme: a digit first", "1mailto:x.htm", "1mailto:x.htm"},
      {"no scheme: another sign before the colon", "a_b:x.htm", "a_b:x.htm"},
      {"no scheme: a slash before the colon", "a/b:x.htm", "a/b:x.htm"},
      {"an address is a name here too", "http://example.org/x.htm", "http%3A//example.org/x.htm"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(name_as_link_target(c.name), c.escaped) << c.label;
    EXPECT_EQ(percent_decoded(name_as_link_target(c.name)), c.name)
        << c.label << ": a browser reads the target back as the name";
  }
}

TEST(NameEscapesTest, HtmlText) {
  const std::vector<Case> cases = {
      {"plain ASCII stays", "1850-01-01_jan_de_vries.htm", "1850-01-01_jan_de_vries.htm"},
      {"signs that are no markup stay", "1908_!$'()*+,;=@[]^`{|}~#%?\\:.htm",
       "1908_!$'()*+,;=@[]^`{|}~#%?\\:.htm"},
      {"markup", "1901_a\"onmouseover=\"alert(1)<b>&amp;.htm",
       "1901_a&quot;onmouseover=&quot;alert(1)&lt;b&gt;&amp;amp;.htm"},
      {"UTF-8 as its characters", "1850_jos\xC3\xA9_m\xC3\xBCller.htm",
       "1850_jos&#xE9;_m&#xFC;ller.htm"},
      {"NFD keeps its combining accent", "1852_jose\xCC\x81.htm", "1852_jose&#x301;.htm"},
      {"beyond the first plane", "1853_\xF0\x9F\x8C\xB3.htm", "1853_&#x1F333;.htm"},
      {"not UTF-8: windows-1252", "1851_jos\xE9_\x80\x96.htm",
       "1851_jos&#xE9;_&#x20AC;&#x2013;.htm"},
      {"one bad byte makes the whole name windows-1252", "\xC3\xA9\xE9.htm",
       "&#xC3;&#xA9;&#xE9;.htm"},
      {"control characters by their pictures", std::string("1906_\t\x01\x7F\0.htm", 13),
       "1906_&#x2409;&#x2401;&#x2421;&#x2400;.htm"},
      {"C1 controls as the replacement character", "\xC2\x85_\xC2\x9F", "&#xFFFD;_&#xFFFD;"},
      {"a byte windows-1252 leaves open", "1854_\x81\xE9.htm", "1854_&#xFFFD;&#xE9;.htm"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(name_as_html_text(c.name), c.escaped) << c.label;
}

}  // namespace
}  // namespace kinlist
