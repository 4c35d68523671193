#include "dom_tree.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kinlist::testing {
namespace {

// Shaped like Chromium's serialisation of an index: formatting elements
// left open by the page, a void <br> among them, a comment, and a table
// inside the innermost font.
const std::string serialised_index =
    "<html><head></head><body bgcolor=\"BEIGE\">\n"
    "<font size=\"3\">A &amp; B&nbsp;<a href=\"x &quot;1&quot;.htm\">x.htm</a> "
    "<font size=\"2\"> + 6 lines info<font size=\"3\"><br><!-- <table> -->\n"
    "<table border=\"\"><tbody><tr><td width=\"16%\"><p> </p></td>"
    "<td><script>if (a < b) {}</script></td></tr></tbody></table>"
    "</font></font></font></body></html>";

TEST(DomTreeTest, ReadsTheTreeChromiumSerialises) {
  const auto document = parse_dom(serialised_index);
  ASSERT_EQ(elements_named(*document, "body").size(), 1u);
  EXPECT_EQ(elements_named(*document, "body")[0]->attribute("bgcolor"), "BEIGE");

  const auto fonts = elements_named(*document, "font");
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(enclosing(*fonts[2], "font"), fonts[1]);
  EXPECT_EQ(enclosing(*fonts[1], "font"), fonts[0]);
  EXPECT_TRUE(text_of(*fonts[0]).starts_with("A & B\xC2\xA0x.htm  + 6 lines info"));

  const auto links = elements_named(*document, "a");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->attribute("href"), "x \"1\".htm");
  EXPECT_EQ(text_of(*links[0]), "x.htm");

  // The break holds nothing; what follows it stays in the innermost font.
  const auto breaks = elements_named(*document, "br");
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_TRUE(breaks[0]->children.empty());
  const auto tables = elements_named(*document, "table");
  ASSERT_EQ(tables.size(), 1u) << "the <table> of the comment is no element";
  EXPECT_EQ(tables[0]->parent, fonts[2]);
  EXPECT_EQ(tables[0]->attribute("border"), "");

  const auto cells = elements_named(*tables[0], "td");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->attribute("width"), "16%");
  EXPECT_EQ(text_of(*cells[1]), "if (a < b) {}") << "script text is taken raw";
  EXPECT_EQ(child_elements(*elements_named(*tables[0], "tr")[0]).size(), 2u);

  // The numeric references of kinlist's own pages.
  EXPECT_EQ(text_of(*parse_dom("<p>Jos&#xE9; M&#252;ller 2&#xD7; &#x1F600;</p>")),
            "Jos\xC3\xA9 M\xC3\xBCller 2\xC3\x97 \xF0\x9F\x98\x80");
}

TEST(DomTreeTest, RejectsTextThatIsNoSerialisedTree) {
  const struct {
    const char* label;
    const char* text;
  } rows[] = {
      {"end tag of another element", "<p><b></p></b>"},
      {"end tag with nothing open", "</p>"},
      {"element never closed", "<p>text"},
      {"unquoted attribute value", "<a href=x.htm>x</a>"},
      {"start tag cut off", "<a href=\"x.htm\""},
      {"unknown entity", "<p>&copy;</p>"},
  };
  for (const auto& row : rows) {
    EXPECT_THROW(parse_dom(row.text), std::runtime_error) << row.label;
  }
}

}  // namespace
}  // namespace kinlist::testing
