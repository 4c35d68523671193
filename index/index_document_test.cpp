#include "index/index_document.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kinlist {
namespace {

const std::string nine_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
const std::string mark_start = " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + ";

TEST(IndexDocumentTest, TitleLine) {
  EXPECT_EQ(nine_spaces.size(), 53u);
  EXPECT_EQ(build_title_line("", ""), "INDEX " + nine_spaces + "<BR>");
  EXPECT_EQ(build_title_line("", "").size(), 63u);
  EXPECT_EQ(build_title_line("De Vries", "since 1850"),
            "INDEX De Vries" + nine_spaces + "<FONT SIZE=2>since 1850<FONT SIZE=3><BR>");
  EXPECT_EQ(build_title_line("", " "), "INDEX " + nine_spaces + "<FONT SIZE=2> <FONT SIZE=3><BR>")
      << "a subtitle of one blank is present";
}

TEST(IndexDocumentTest, InfoMark) {
  EXPECT_EQ(mark_start.size(), 42u);
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {0, "lines info", ""},
      {-5, "lines info", ""},
      {1, "lines info", mark_start + "1 lines info<FONT SIZE=3>"},
      {12, "lines info", mark_start + "12 lines info<FONT SIZE=3>"},
      {3, "", mark_start + "3 <FONT SIZE=3>"},
  };
  for (const auto& [count, label, mark] : cases) {
    EXPECT_EQ(build_info_mark(count, label), mark) << count << " " << label;
  }
}

TEST(IndexDocumentTest, EntryLine) {
  EXPECT_EQ(index_entry_line("a&b.htm", ""), "<A HREF=\"a%26b.htm\">a&amp;b.htm</A><BR>");
  EXPECT_EQ(index_entry_line("x.htm", build_info_mark(12, "lines info")),
            "<A HREF=\"x.htm\">x.htm</A>" + mark_start + "12 lines info<FONT SIZE=3><BR>");
}

TEST(IndexDocumentTest, HeadAndTailLines) {
  EXPECT_EQ(index_head_lines("Smit", ""),
            (std::vector<std::string>{"<HTML>", "<BODY BGCOLOR=\"BEIGE\">",
                                      "<FONT FACE=\"ARIAL\" SIZE=3>",
                                      "INDEX Smit" + nine_spaces + "<BR>", "<HR>"}));
  EXPECT_EQ(index_tail_lines(), (std::vector<std::string>{"<HR>", "</BODY>", "</HTML>"}));
}

TEST(IndexDocumentTest, AnIndexIsKnownByItsOpeningLines) {
  const std::vector<std::string> head = {"<HTML>", "<BODY BGCOLOR=\"BEIGE\">",
                                         "<FONT FACE=\"ARIAL\" SIZE=3>"};
  const auto with = [&](std::vector<std::string> lines) {
    lines.insert(lines.begin(), head.begin(), head.end());
    return lines;
  };
  struct Case {
    const char* label;
    std::vector<std::string> first_lines;
    bool index;
  };
  const std::vector<Case> cases = {
      {"as a run writes it", index_head_lines("De Vries", "1779-1926"), true},
      {"any title, and only the first four lines count", with({"INDEX ", "<p>my notes</p>"}), true},
      {"a title line edited after its start", with({"INDEX of my family, by hand"}), true},
      {"no title line", head, false},
      {"a title line in other letters", with({"Index De Vries"}), false},
      {"\"INDEX\" without its blank", with({"INDEX"}), false},
      {"a head line edited", {"<html>", head[1], head[2], "INDEX x"}, false},
      {"a head line missing", {"<HTML>", head[2], "INDEX x", "<HR>"}, false},
      {"a page of the user's", {"<html>My own home page</html>"}, false},
      {"an empty file", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(begins_as_index(c.first_lines), c.index) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
