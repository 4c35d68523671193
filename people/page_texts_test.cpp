#include "people/page_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/html_text.h"

namespace kinlist {
namespace {

// A line gathered in runs, however they are cut, shows as its whole text
// does once decoded: the blanks taken on the way, a plain text kept as it is.
TEST(PageTextsTest, ALineGatheredInRunsShowsAsItsWholeText) {
  std::string long_words;
  while (long_words.size() < 300) long_words += "tenant farmer  on\tthe Bosch farm, ";
  const std::vector<std::string> texts = {
      "",
      "   ",
      "1898 tenant farmer at Dokkum",
      "  two  blanks\tand a tab, \r\n a line end ",
      "no-break\xC2\xA0space and &nbsp;reference &amp; &#32; &eacute;",
      "Jos\xC3\xA9 in UTF-8, Jos\xE9 in windows-1252",
      "\x01\x02 control bytes \x1F",
      long_words,
  };
  for (const std::string& text : texts) {
    for (const TextEncoding encoding :
         {TextEncoding::utf8, TextEncoding::windows_1252, TextEncoding::unknown}) {
      std::string joined;
      append_text(joined, text);
      const std::string expected = shown_text(decoded_as(joined, encoding));
      for (std::size_t cut = 0; cut <= text.size(); cut += 7) {
        RawText raw;
        append_shown(raw, std::string_view(text).substr(0, cut), 1);
        append_shown(raw, std::string_view(text).substr(cut), 2);
        EXPECT_EQ(shown_line(std::move(raw), encoding).text, expected) << text << " cut at " << cut;
      }
    }
  }
}

// What a heading took is taken back from the line, and what follows it is
// shown as if the heading had never stood there.
TEST(PageTextsTest, ARollBackKeepsTheLineAsItWasBeforeTheMark) {
  RawText raw;
  append_shown(raw, "1898 tenant  ", 1);
  const TextMark mark = mark_of(raw);
  append_shown(raw, "  residence &amp; ", 2);
  roll_back(raw, mark);
  append_shown(raw, "  at Dokkum ", 3);
  EXPECT_EQ(shown_line(std::move(raw), TextEncoding::utf8).text, "1898 tenant at Dokkum");
}

}  // namespace
}  // namespace kinlist
