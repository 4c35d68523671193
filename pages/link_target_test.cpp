#include "pages/link_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

TEST(LinkTargetTest, TheFileOfThisFolderThatABrowserOpens) {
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
      {"1898_jan_&amp;_piet_%232.htm", "1898_jan_&_piet_#2.htm"},
      // The references are decoded before the target is parted: "&#35;"
      // is a "#" that begins the place in the page, "%23" one of the name.
      {"1898_jan&#35;2.htm", "1898_jan"},
      {"1898_jan#2.htm", "1898_jan"},
      {".htm", ".htm"},
      // A colon after a byte that no scheme holds is part of the name.
      {"1898-03-14_jan:x.htm", "1898-03-14_jan:x.htm"},
      {"C:\\family\\1898_jan.htm", std::nullopt},
      {"http://archives.example.org/html/kollum.htm", std::nullopt},
      {"mailto:ann@example.org", std::nullopt},
      {"../other/1898_jan.htm", std::nullopt},
      {"#top", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoded_link_target(c.target, TargetPart::browsed_file), c.file) << c.target;
  }
}

// A target that its reader has cut out itself is the file's name whole, and
// only decoded: references first, then percent escapes, each once.
TEST(LinkTargetTest, AWholeTargetIsDecodedOnceInEachWay) {
  struct Case {
    const char* target;
    const char* file;
  };
  const std::vector<Case> cases = {
      {"1850-05-01_jan_&amp;_piet_%232.htm", "1850-05-01_jan_&_piet_#2.htm"},
      {"1850_jos&eacute;.htm", "1850_jos\xC3\xA9.htm"},
      {"1850_a&amp;amp;b.htm", "1850_a&amp;b.htm"},
      {"1850_100%2525.htm", "1850_100%25.htm"},
      {"1850_a&#37;41.htm", "1850_aA.htm"},
      {"./1850_piet.htm#2", "./1850_piet.htm#2"},
      {"file:///home/ann/1850_piet.htm", "file:///home/ann/1850_piet.htm"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoded_link_target(c.target, TargetPart::whole), c.file) << c.target;
  }
}

}  // namespace
}  // namespace kinlist
