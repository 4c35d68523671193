#include "pages/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinlist {
namespace {

TEST(TextEncodingTest, ValidUtf8) {
  struct Case {
    const char* label;
    std::string bytes;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"empty", "", true},
      {"ASCII", "1850_jan.htm", true},
      {"two bytes", "jos\xC3\xA9", true},
      {"three bytes", "\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x8C\xB3", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"windows-1252 e acute", "jos\xE9", false},
      {"a lone continuation byte", "\x80", false},
      {"cut short", "\xC3", false},
      {"cut short before ASCII", "\xE2\x82x", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"byte FF", "\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.label;
}

TEST(TextEncodingTest, AsUtf8) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"ASCII stays", "a_b.htm", "a_b.htm"},
      {"UTF-8 stays", "m\xC3\xBCller", "m\xC3\xBCller"},
      {"windows-1252 u umlaut", "m\xFCller", "m\xC3\xBCller"},
      {"windows-1252 euro and quotes", "\x80\x93\x84", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9E"},
      {"an open byte is its C1 control", "\x81", "\xC2\x81"},
      {"y diaeresis", "\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(as_utf8(c.bytes), c.utf8) << c.label;
}

TEST(TextEncodingTest, DecodedAsAViewWhereTheBytesStayAsTheyAre) {
  struct Case {
    const char* label;
    std::string bytes;
    TextEncoding encoding;
    bool kept;  // the view is of the bytes themselves
  };
  const std::vector<Case> cases = {
      {"ASCII in windows-1252", "Jan de Vries", TextEncoding::windows_1252, true},
      {"UTF-8 read as UTF-8", "Jos\xC3\xA9", TextEncoding::utf8, true},
      {"UTF-8 in an unknown encoding", "Jos\xC3\xA9", TextEncoding::unknown, true},
      {"UTF-8 read as windows-1252", "Jos\xC3\xA9", TextEncoding::windows_1252, false},
      {"windows-1252 read as UTF-8", "Jos\xE9", TextEncoding::utf8, false},
      {"windows-1252 in an unknown encoding", "Jos\xE9", TextEncoding::unknown, false},
  };
  for (const Case& c : cases) {
    std::string decoded;
    const std::string_view view = decoded_view(c.bytes, c.encoding, decoded);
    EXPECT_EQ(view, decoded_as(c.bytes, c.encoding)) << c.label;
    EXPECT_EQ(view.data() == c.bytes.data(), c.kept) << c.label;
  }
}

// The code points one at a time, as utf8_code_points() gives them all.
TEST(TextEncodingTest, CodePointsOneAtATime) {
  for (const std::string text : {"", "Jos\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x8C\xB3", "jos\xE9 \xC3",
                                 "\xE2\x82x\xED\xA0\x80\xF4\x90\x80\x80"}) {
    std::u32string visited;
    for_each_code_point(text, [&](char32_t c) {
      visited.push_back(c);
      return true;
    });
    EXPECT_EQ(visited, utf8_code_points(text)) << text;
    std::size_t seen = 0;
    for_each_code_point(text, [&](char32_t) { return ++seen < 2; });
    EXPECT_EQ(seen, std::min<std::size_t>(2, visited.size())) << "stops when told: " << text;
  }
}

TEST(TextEncodingTest, PercentDecoded) {
  struct Case {
    const char* label;
    std::string text;
    std::string decoded;
  };
  const std::vector<Case> cases = {
      {"no escape", "1850_jan.htm", "1850_jan.htm"},
      {"UTF-8 escapes", "jos%C3%A9_m%c3%bcller.htm", "jos\xC3\xA9_m\xC3\xBCller.htm"},
      {"an escaped per cent sign", "100%25.htm", "100%.htm"},
      {"a per cent sign without digits", "100%.htm", "100%.htm"},
      {"one digit at the end", "a%4", "a%4"},
      {"a byte that is no UTF-8", "%E9.htm", "\xE9.htm"},
      {"an escaped NUL", "a%00b", std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(percent_decoded(c.text), c.decoded) << c.label;
}

TEST(TextEncodingTest, CodePointsRoundTrip) {
  for (const char32_t code_point : {U'\0', U'A', U'\u00E9', U'\u0301', U'\u20AC', U'\U0001F333'}) {
    std::string text;
    append_utf8(text, code_point);
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_EQ(utf8_code_points(text), std::u32string(1, code_point));
  }
  std::string surrogate;
  append_utf8(surrogate, 0xD800);
  EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
  EXPECT_EQ(utf8_code_points("e\xCC\x81x\xFF"), (std::u32string{U'e', 0x0301, U'x', 0xFFFD}));
}

TEST(TextEncodingTest, DecodedByCharsetName) {
  struct Case {
    const char* label;
    std::string charset;
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"UTF-8 named", "utf-8", "Jos\xC3\xA9", "Jos\xC3\xA9"},
      {"UTF-8 in capitals, with blanks", " UTF-8 ", "Jos\xC3\xA9", "Jos\xC3\xA9"},
      {"UTF-8 named, a byte that is not", "utf-8", "Jos\xE9", "Jos\xEF\xBF\xBD"},
      {"UTF-8 named, a sequence cut short: one U+FFFD, the next byte kept", "utf-8", "a\xE2\x82x",
       "a\xEF\xBF\xBDx"},
      {"UTF-8 named, a surrogate's bytes and a lone continuation byte: one each", "utf-8",
       "\xED\xA0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"UTF-8 named, a four-byte sequence cut at its end", "utf-8", "\xF0\x9F\x98", "\xEF\xBF\xBD"},
      {"windows-1252 named, valid UTF-8 bytes", "windows-1252", "Jos\xC3\xA9",
       "Jos\xC3\x83\xC2\xA9"},
      {"ISO-8859-1 read as windows-1252", "ISO-8859-1", "\x80 Jos\xE9", "\xE2\x82\xAC Jos\xC3\xA9"},
      {"US-ASCII read as windows-1252", "us-ascii", "Jos\xE9", "Jos\xC3\xA9"},
      {"an unknown name: UTF-8 where valid", "koi8-r", "Jos\xC3\xA9", "Jos\xC3\xA9"},
      {"an unknown name: else windows-1252", "", "Jos\xE9", "Jos\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoded_as(c.bytes, encoding_named(c.charset)), c.text) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
