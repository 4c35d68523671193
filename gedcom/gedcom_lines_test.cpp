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

// U+2028, U+2029 and U+0085 end a line for some readers: they are line ends
// of a text, and blanks in a value of one line, as the C1 controls are.
TEST(GedcomLinesTest, UnicodeLineSeparatorsAreLineEndsOrBlanks) {
  const std::string value =
      "Ee\xE2\x80\xA8"
      "Dokkum\xE2\x80\xA9"
      "Leeuwarden\xC2\x85"
      "Sneek\xC2\x9B"
      "end \xC2\xA0\xE2\x80\xA7";
  GedcomLines lines;
  lines.text(1, "NOTE", value);
  lines.one_line_text(2, "PLAC", value);
  EXPECT_EQ(
      lines.bytes(),
      "1 NOTE Ee\r\n2 CONT Dokkum\r\n2 CONT Leeuwarden\r\n2 CONT Sneek end \xC2\xA0\xE2\x80\xA7\r\n"
      "2 PLAC Ee Dokkum Leeuwarden Sneek end \xC2\xA0\xE2\x80\xA7\r\n");
}

// A line of a CONT that is too long goes on at the CONT's own level: a
// reader joins only the CONC lines right below the tag of the text.
TEST(GedcomLinesTest, ALongContinuationLineGoesOnAtItsLevel) {
  const std::string second(300, 'a');
  GedcomLines lines;
  lines.text(1, "NOTE", "first\n" + second);
  lines.note_record("N1", "first\n" + second);
  const std::vector<std::string> written = lines_of(lines.bytes());
  const std::vector<std::string> heads = {"1 NOTE", "2 CONT", "2 CONC", "0 @N1@ NOTE",
                                          "1 CONC", "1 CONT", "1 CONC"};
  ASSERT_EQ(written.size(), heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i)
    EXPECT_TRUE(written[i].starts_with(heads[i])) << written[i];
}

// A text given line by line is written as the lines joined by line ends,
// and read as a pointer where the joined text would be.
TEST(GedcomLinesTest, ATextGivenLineByLineIsTheLinesJoined) {
  const std::string long_line(600, 'w');
  const std::vector<std::vector<std::string_view>> texts = {
      {},
      {"one line"},
      {"first", "second", "third"},
      {"a line end at the end\xE2\x80\xA8", "next"},
      {"first", "", "after an empty line"},
      {long_line, "short", long_line},
      {"@home", "work@"},
      {"@", "\xE2\x80\x83", " "},
      {"\xE2\x80\x83", "@only@", "\xC2\xA0"},
      {" @ ", "x"},
  };
  for (const auto& lines : texts) {
    std::string joined;
    for (const std::string_view line : lines) {
      if (!joined.empty()) joined += '\n';
      joined += line;
    }
    GedcomLines by_lines;
    by_lines.text(1, "NOTE", lines);
    GedcomLines whole;
    whole.text(1, "NOTE", joined);
    EXPECT_EQ(by_lines.bytes(), whole.bytes()) << joined;
    EXPECT_EQ(reads_as_pointer(lines), reads_as_pointer(joined)) << joined;
  }
}

// Lines written to a sink reach it as they are held otherwise, in blocks
// of whole lines, the last at flush().
TEST(GedcomLinesTest, LinesHandedToASinkInBlocksOfWholeLines) {
  std::string note;
  while (note.size() < 300000) note += "tenant farmer on the Bosch farm, @home\n";
  const auto write = [&](GedcomLines& lines) {
    lines.line(0, "HEAD");
    lines.text(1, "NOTE", note);
    lines.pointer(1, "SUBM", "SUBM1");
    lines.line(0, "TRLR");
  };
  GedcomLines held;
  write(held);
  std::vector<std::string> blocks;
  GedcomLines handed([&](std::string_view block) { blocks.emplace_back(block); });
  write(handed);
  handed.flush();
  ASSERT_GT(blocks.size(), 3u);
  std::string joined;
  for (const std::string& block : blocks) {
    EXPECT_TRUE(block.ends_with("\r\n"));
    joined += block;
  }
  EXPECT_EQ(joined, held.bytes());
  EXPECT_TRUE(handed.bytes().empty());
}

// A value that begins and ends with "@" is read as a pointer, whatever its
// doubled "@"; so no line holds one. The value of each line is cut after
// its first "@" or, where a blank follows that, before its last.
TEST(GedcomLinesTest, NoLineOfATextIsReadAsAPointer) {
  struct Case {
    const char* text;
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"@I1@", "1 NOTE @@\r\n2 CONC I1@@\r\n"},
      {"@", "1 NOTE @@\r\n"},
      {"@@@", "1 NOTE @@\r\n2 CONC @@\r\n2 CONC @@\r\n"},
      {"@#DJULIAN@", "1 NOTE @@\r\n2 CONC #DJULIAN@@\r\n"},
      {"@ the farm@", "1 NOTE @@ the farm\r\n2 CONC @@\r\n"},
      {"@ farm @", "1 NOTE @@\r\n2 CONC  farm @@\r\n"},
      {"ann@example.org", "1 NOTE ann@@example.org\r\n"},
      {"a\n@b@", "1 NOTE a\r\n2 CONT @@\r\n2 CONC b@@\r\n"},
  };
  for (const Case& c : cases) {
    GedcomLines lines;
    lines.text(1, "NOTE", c.text);
    EXPECT_EQ(lines.bytes(), c.lines) << c.text;
  }
  GedcomLines record;
  record.note_record("N1", "@I1@");
  EXPECT_EQ(record.bytes(), "0 @N1@ NOTE\r\n1 CONC @@\r\n1 CONC I1@@\r\n");
}

TEST(GedcomLinesTest, ATextIsReadAsAPointerWhereItsEndsAreAtSignsBlanksAside) {
  struct Case {
    const char* text;
    bool pointer;
  };
  const std::vector<Case> cases = {
      {"@I1@", true},
      {"@", true},
      {" \t@I1@\r\n", true},
      {"\xC2\xA0@I1@\xE3\x80\x80", true},  // no-break and ideographic spaces
      {"\xE2\x80\xA8@I1@\xC2\x85", true},  // the line separators
      {"@I1@.", false},
      {"mail ann@example.org", false},
      {"@\xE2\x80\x8B", false},  // a zero-width space is no white space
      {"", false},
      {"  ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(reads_as_pointer(c.text), c.pointer) << c.text;
}

}  // namespace
}  // namespace kinlist
