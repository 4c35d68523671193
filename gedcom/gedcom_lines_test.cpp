#include "gedcom/gedcom_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/text_encoding.h"

namespace kinlist {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string undoubled(std::string_view value) {
  std::string text;
  for (std::size_t at = 0; at < value.size(); ++at) {
    text.push_back(value[at]);
    if (value[at] == '@') ++at;
  }
  return text;
}

TEST(GedcomLinesTest, LongTextsAreCarriedOnWithoutLosingABlankOrCuttingACharacter) {
  struct Case {
    const char* label;
    std::string value;
  };
  std::string words;
  while (words.size() < 700) words += "tenant farmer on the Bosch farm, ";
  std::string accents;
  while (accents.size() < 600) accents += "\xC3\xA9\xE2\x82\xAC";  // two and three bytes, no blank
  std::string letters;
  while (letters.size() < 600) letters += "a ";
  std::string at_signs(300, '@');
  const std::vector<Case> cases = {
      {"short", "birth certificate Dokkum 1898, no. 51"},
      {"words", words},
      {"UTF-8 sequences without a blank", accents},
      {"single letters between blanks", letters},
      {"at signs, each written twice", at_signs},
      {"an address with an at sign", "mail ann@example.org " + words},
  };
  for (const Case& c : cases) {
    GedcomLines lines;
    lines.text(1, "NOTE", c.value);
    std::string joined;
    const std::vector<std::string> written = lines_of(lines.bytes());
    for (const std::string& line : written) {
      EXPECT_LE(line.size(), gedcom_line_limit) << c.label;
      const bool first = joined.empty();
      const std::string head = first ? "1 NOTE " : "2 CONC ";
      ASSERT_EQ(line.substr(0, head.size()), head) << c.label << ": " << line;
      const std::string value = line.substr(head.size());
      EXPECT_TRUE(is_valid_utf8(value)) << c.label << ": " << line;
      EXPECT_EQ(std::count(value.begin(), value.end(), '@') % 2, 0) << c.label << ": an @ pair cut";
      // A reader may drop blanks at the ends of a line: none stands at a split.
      if (c.label != std::string("single letters between blanks")) {
        if (!first) {
          EXPECT_NE(value.front(), ' ') << c.label;
        }
        if (&line != &written.back()) {
          EXPECT_NE(value.back(), ' ') << c.label;
        }
      }
      joined += undoubled(value);
    }
    EXPECT_EQ(joined, c.value) << c.label;
  }
}

TEST(GedcomLinesTest, LineEndsStartContinuationLinesAndControlCharactersAreBlanks) {
  GedcomLines lines;
  lines.text(1, "NOTE", "1830 farmhand at Ee\r\n1836-1850 tenant\tfarmer\n\rend");
  lines.text(1, "NOTE", "");
  lines.pointer(1, "FAMC", "Fjan-4K2Q9Z");
  lines.record("Ijan-4K2Q9Z", "INDI");
  EXPECT_EQ(
      lines.bytes(),
      "1 NOTE 1830 farmhand at Ee\r\n2 CONT 1836-1850 tenant farmer\r\n2 CONT\r\n2 CONT end\r\n"
      "1 FAMC @Fjan-4K2Q9Z@\r\n0 @Ijan-4K2Q9Z@ INDI\r\n");
}

}  // namespace
}  // namespace kinlist
