#include "index/parent_links.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(ParentLinksTest, ReducesByThePositionRule) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(<a href="1890_anna.htm">Anna</a>)", "1890_anna.htm"},
      {R"(<a href="x.htm">Piet</a>)", "x.htm"},
      {R"(<a href="1850_piet.html">Piet</a>)", "1850_piet.htm"},
      {R"(<a href="1850_piet.htm">Piet</a><a href="1852_maria.htm">Maria</a>)", "1850_piet.htm"},
      {R"(<a href="1850_piet.htm"><img src="piet.jpg"></a>)", "1850_piet.htm"},
      {R"(<br><a href="1850_piet.htm">Piet</a>)", R"(<br><a href="1850_piet.htm">Piet</a>)"},
      {R"(<font size="2"><a href="1850_piet.htm">Piet</a></font>)",
       R"(<font size="2"><a href="1850_piet.htm">Piet</a></font>)"},
      {R"(<a href="1850_PIET.HTM">Piet</a>)", R"(<a href="1850_PIET.HTM">Piet</a>)"},
      {R"(<a href=1850_piet.htm>Piet and Maria</a>)",
       R"(<a href=1850_piet.htm>Piet and Maria</a>)"},
      {R"(1850_piet.htm <a href="1855_maria.htm">Maria</a>)",
       R"(1850_piet.htm <a href="1855_maria.htm">Maria</a>)"},
      {R"(<font face="Arial"><a href=1850_piet.htm>Piet</a></font>)", R"(><a href=1850_piet.htm)"},
      {R"(x"Piet" <font color=red>x</font>)", "P"},
      {R"("Piet" <font color=red>x</font>)", "Pi"},
      {R"(Piet and Maria <font color=red>x</font>)", R"(Piet and Maria <font color=red>x</font>)"},
      {"", ""},
      {"0123456789abcd>", "0123456789abcd>"},  // first ">" at 15: whole
      {"\"123456789abcde>", "12"},             // first ">" at 16: the rule goes on
  };
  for (const auto& [text, stored] : cases) {
    EXPECT_EQ(reduce_parent_text(text), stored) << text;
    EXPECT_EQ(reduce_parent_text(stored), stored) << "applied again to " << stored;
  }
}

TEST(ParentLinksTest, DecodesTheReferencesAndPercentEscapesOfAReducedTarget) {
  struct Case {
    const char* label;
    std::string text;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"UTF-8 escapes", R"(<a href="jos%C3%A9_m%C3%BCller.htm">Jos&eacute;</a>)",
       "jos\xC3\xA9_m\xC3\xBCller.htm"},
      {"escapes in lower case", R"(<a href="jos%c3%a9.htm">Jos&eacute;</a>)", "jos\xC3\xA9.htm"},
      {"a windows-1252 escape", R"(<a href="1851_jos%E9.htm">Jos&eacute;</a>)", "1851_jos\xE9.htm"},
      {"signs that a target can hold only escaped",
       R"(<a href="1901_a%22onmouseover=%22alert(1)%3Cb%3E%23%3F.htm">x</a>)",
       "1901_a\"onmouseover=\"alert(1)<b>#?.htm"},
      {"decoded once", R"(<a href="1862_100%25_%2541.htm">x</a>)", "1862_100%_%41.htm"},
      {"a reference, then an escape", R"(<a href="1850-05-01_jan_&amp;_piet_%232.htm">Jan</a>)",
       "1850-05-01_jan_&_piet_#2.htm"},
      {"a reference decoded once", R"(<a href="1850_a&amp;amp;b.htm">x</a>)", "1850_a&amp;b.htm"},
      {"a quote written as a reference is no quote of the cut",
       R"(<a href="1850_x&quot;y.htm">x</a>)", "1850_x\"y.htm"},
      {"a per cent sign without two digits stays", R"(<a href="1862_100%_x.htm">x</a>)",
       "1862_100%_x.htm"},
      {"an escaped ending is no ending", R"(<a href="1850_piet%2Ehtm">Piet</a>)",
       R"(<a href="1850_piet%2Ehtm">Piet</a>)"},
      {"an escaped quote is no quote", R"(<a href=x%22y.htm>Piet and Maria</a>)",
       R"(<a href=x%22y.htm>Piet and Maria</a>)"},
      {"a text left whole keeps its escapes", R"(<br><a href="jos%C3%A9.htm">Jos&eacute;</a>)",
       R"(<br><a href="jos%C3%A9.htm">Jos&eacute;</a>)"},
      {"and its references", R"(<br><a href="jan_&amp;_piet.htm">Jan</a>)",
       R"(<br><a href="jan_&amp;_piet.htm">Jan</a>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(reduce_parent_text(c.text), c.stored) << c.label;
}

TEST(ParentLinksTest, ReadingTellsWhyATextIsLeftWhole) {
  using enum ParentTextOutcome;
  struct Case {
    std::string text;
    ParentTextOutcome outcome;
    std::string written = {};  // the cut as written; empty: the whole text
  };
  const std::vector<Case> cases = {
      {R"(<a href="1890_anna.htm">Anna</a>)", reduced, "1890_anna.htm"},
      {R"(<a href="jan%20de%20vries.htm">Jan</a>)", reduced, "jan%20de%20vries.htm"},
      {R"(<font face="Arial"><a href=1850_piet.htm>Piet</a></font>)", reduced,
       "><a href=1850_piet.htm"},
      {R"(x"Piet" <font color=red>x</font>)", reduced, "P"},
      {R"(<br><a href="1850_piet.htm">Piet</a>)", first_close_too_soon},
      {"Maria, no page known", first_close_too_soon},
      {"", first_close_too_soon},
      {R"(<a href="1850_PIET.HTM">Piet</a>)", no_double_quote},
      {R"(<a href=1850_piet.htm>Piet and Maria</a>)", no_double_quote},
  };
  for (const Case& c : cases) {
    const ParentTextReading reading = read_parent_text(c.text);
    EXPECT_EQ(reading.outcome, c.outcome) << c.text;
    EXPECT_EQ(reading.text, reduce_parent_text(c.text)) << c.text;
    EXPECT_EQ(reading.written, c.written.empty() ? c.text : c.written) << c.text;
  }
}

}  // namespace
}  // namespace kinlist
