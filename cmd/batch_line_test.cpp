#include "cmd/batch_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kinlist {

// Readable failure messages for the parsed commands.
void PrintTo(const BatchCommand& command, std::ostream* out) {
  struct Printer {
    std::ostream& out;
    void operator()(const EmptyLine&) const { out << "EmptyLine"; }
    void operator()(const ListCommand& c) const {
      out << "List{'" << c.pattern << "', '" << c.target << "'}";
    }
    void operator()(const CopyCommand& c) const {
      out << "Copy{'" << c.source << "', '" << c.target << "'}";
    }
    void operator()(const DeleteCommand& c) const { out << "Delete{'" << c.name << "'}"; }
    void operator()(const UnknownLine& c) const {
      out << "Unknown{'" << c.text << "', '" << c.problem << "'}";
    }
  };
  std::visit(Printer{*out}, command);
}

namespace {

using namespace std::string_literals;

struct ParseCase {
  const char* label;
  std::string line;
  BatchCommand expected;
};

const std::string dir_usage = "dir needs a listing file: dir PATTERN > FILE";
const std::string copy_usage = "copy needs a source and a target: copy SOURCE TARGET";

TEST(BatchLineTest, ParsesEachLine) {
  const ParseCase cases[] = {
      // The lines kinlist writes, as read from a CR LF file.
      {"listing batch", "dir *.htm > temp\r", ListCommand{"*.htm", "temp"}},
      {"copy batch", "copy 1901-05-12 Jan.htm temp598\r",
       CopyCommand{"1901-05-12 Jan.htm", "temp598"}},
      {"cleanup batch", "del temp598\r", DeleteCommand{"temp598"}},
      {"without CR", "del dir3.bat", DeleteCommand{"dir3.bat"}},
      // dir
      {"no blanks around >", "dir *.htm>temp", ListCommand{"*.htm", "temp"}},
      {"many blanks", "  dir   *.htm   >   temp   ", ListCommand{"*.htm", "temp"}},
      {"no pattern lists everything", "dir > temp", ListCommand{"*", "temp"}},
      {"pattern kept byte for byte", "dir A?b*.HTM > Out", ListCommand{"A?b*.HTM", "Out"}},
      {"dir without a target", "dir *.htm", UnknownLine{"dir *.htm", dir_usage}},
      {"dir with an empty target", "dir *.htm > ", UnknownLine{"dir *.htm > ", dir_usage}},
      {"dir appending", "dir *.htm >> temp",
       UnknownLine{"dir *.htm >> temp", "dir cannot append to a file (>>)"}},
      // copy
      {"source with blanks", "copy my page 2.htm temp5", CopyCommand{"my page 2.htm", "temp5"}},
      {"source ending in a blank", "copy a  temp5", CopyCommand{"a ", "temp5"}},
      {"blanks after the command word", "copy   a.htm temp5", CopyCommand{"a.htm", "temp5"}},
      {"trailing blanks and CR", "copy a.htm temp5  \r", CopyCommand{"a.htm", "temp5"}},
      {"odd bytes kept", "copy -x;$(rm)`y`&|<\xe9.htm t",
       CopyCommand{"-x;$(rm)`y`&|<\xe9.htm", "t"}},
      {"copy with one word", "copy a.htm", UnknownLine{"copy a.htm", copy_usage}},
      {"copy alone", "copy", UnknownLine{"copy", copy_usage}},
      // del
      {"del pattern", "del temp*", DeleteCommand{"temp*"}},
      {"del name with blanks", "del  old page.htm ", DeleteCommand{"old page.htm"}},
      {"del alone", "del  ", UnknownLine{"del  ", "del needs a name: del NAME"}},
      // Command words in any letter case, arguments untouched.
      {"upper case", "DIR *.HTM > TEMP\r", ListCommand{"*.HTM", "TEMP"}},
      {"mixed case copy", "Copy A.htm B", CopyCommand{"A.htm", "B"}},
      {"mixed case del", "dEL Temp", DeleteCommand{"Temp"}},
      // Empty and unknown lines; the text is shown without its CR.
      {"empty", "", EmptyLine{}},
      {"only CR", "\r", EmptyLine{}},
      {"only blanks", "   \r", EmptyLine{}},
      {"unknown command", "echo hello\r", UnknownLine{"echo hello", "unknown command"}},
      {"command word run into its argument", "dir*.htm>temp",
       UnknownLine{"dir*.htm>temp", "unknown command"}},
      {"longer word", "delete temp", UnknownLine{"delete temp", "unknown command"}},
      {"tab is no blank", "del\ttemp", UnknownLine{"del\ttemp", "unknown command"}},
      {"not-ASCII letters are not folded", "d\xc9l temp",
       UnknownLine{"d\xc9l temp", "unknown command"}},
      {"NUL in a name", "del temp\0x"s, UnknownLine{"del temp\0x"s, "the line holds a NUL byte"}},
      {"only CR at the very end goes", "del a\r\r", DeleteCommand{"a\r"}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(parse_batch_line(c.line), c.expected) << c.label;
  }
}

// The texts a command took from its line: each must stand in the line as
// it was written, for no byte of a name may be changed or made up.
std::vector<std::string> texts_of(const BatchCommand& command) {
  struct Texts {
    std::vector<std::string> operator()(const EmptyLine&) const { return {}; }
    std::vector<std::string> operator()(const ListCommand& c) const {
      return {c.pattern == "*" ? "" : c.pattern, c.target};
    }
    std::vector<std::string> operator()(const CopyCommand& c) const { return {c.source, c.target}; }
    std::vector<std::string> operator()(const DeleteCommand& c) const { return {c.name}; }
    std::vector<std::string> operator()(const UnknownLine& c) const { return {c.text}; }
  };
  return std::visit(Texts{}, command);
}

TEST(BatchLineTest, AnyBytesOfAnyLengthParse) {
  // Every single byte, and a long line of each, around each command word:
  // whatever comes, the parser returns a command whose texts stand in the
  // line byte for byte, and a line that holds a NUL byte is never carried
  // out.
  for (const char* word : {"", "dir ", "copy ", "del "}) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::string filler(300, static_cast<char>(byte));
      for (const std::string& line :
           {std::string(word) + filler + ">" + filler, std::string(word) + filler.substr(0, 1)}) {
        const BatchCommand command = parse_batch_line(line);
        for (const std::string& text : texts_of(command)) {
          EXPECT_NE(line.find(text), std::string::npos)
              << "byte " << byte << " after '" << word << "': '" << text << "'";
        }
        if (byte == 0) {
          EXPECT_TRUE(std::holds_alternative<UnknownLine>(command)) << "after '" << word << "'";
        }
      }
    }
  }
  const std::string huge = "copy " + std::string(1 << 20, 'a') + " t";
  EXPECT_EQ(parse_batch_line(huge), (BatchCommand{CopyCommand{std::string(1 << 20, 'a'), "t"}}));
}

TEST(BatchLineTest, SplitsAtLineFeeds) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::string_view> expected;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"CR LF lines", "a\r\nb\r\n", {"a\r", "b\r"}},
      {"last line without line feed", "a\r\nb", {"a\r", "b"}},
      {"empty lines kept", "\n\nx\n", {"", "", "x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_batch_lines(c.text), c.expected) << c.label;
}

}  // namespace
}  // namespace kinlist
