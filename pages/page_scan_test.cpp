#include "pages/page_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

// The three heading texts a scan looks for.
struct Headings {
  std::string parents = "parents";
  std::string residence = "residence and occupations";
  std::string documents = "documents";
};

PageScanResult scan_lines(const std::vector<std::string>& lines, const Headings& headings = {}) {
  PageScan scan(headings.parents, headings.residence, headings.documents);
  for (const std::string& line : lines) {
    if (!scan.scan_line(line)) break;
  }
  return scan.result();
}

TEST(PageScanTest, UpperCaseForm) {
  EXPECT_EQ(upper_case_form("abc<hr>Z09"), "ABC<HR>Z09");
  EXPECT_EQ(upper_case_form("\xe0\xf7\xfe\xff\xdf"), "\xc0\xd7\xde\xff\xdf");
}

// A marker is found where the upper-case form holds it, without that form.
TEST(PageScanTest, FindInUpperCaseForm) {
  const std::vector<std::string> lines = {
      "", "<hr>", "x <Hr size=2> <HR>", "<h r>", "<br><img src=a.jpg>", "< IMG", "<\xe9mg"};
  for (const std::string& line : lines) {
    for (const std::string_view marker : {std::string_view("<HR"), std::string_view("<IMG")}) {
      for (std::size_t from = 0; from <= line.size(); ++from) {
        EXPECT_EQ(find_in_upper_case_form(line, marker, from),
                  upper_case_form(line).find(marker, from))
            << line << " " << marker << " " << from;
      }
    }
  }
}

struct ScanCase {
  const char* label;
  std::vector<std::string> lines;
  PageScanResult expected;
  Headings headings = {};
};

TEST(PageScanTest, LineSteps) {
  Headings empty_parents;
  empty_parents.parents = "";
  Headings empty_residence;
  empty_residence.residence = "";
  const std::vector<ScanCase> cases = {
      {"AB and CD are captured, E dropped",
       {"<b>parents</b>", "A", "B", "C", "D", "E", "<HR>"},
       {0, "AB", "CD"}},
      {"one line then a rule", {"<b>parents</b>", "A", "<HR>", "B"}, {0, "A", ""}},
      {"a rule in lower case ends a capture", {"<b>parents</b>", "A", "<hr>", "B"}, {0, "A", ""}},
      {"a rule with attributes does not end it",
       {"<b>parents</b>", "A", "<HR WIDTH=50%>", "C"},
       {0, "A<HR WIDTH=50%>", "C"}},
      {"capital B in the tag starts nothing", {"<B>parents</B>", "A", "<HR>"}, {0, "", ""}},
      {"capital P in the label starts nothing", {"<b>Parents</b>", "A", "<HR>"}, {0, "", ""}},
      {"only one capture per page",
       {"<b>parents</b>", "A", "<HR>", "<b>parents</b>", "B", "<HR>"},
       {0, "A", ""}},
      {"a heading then a rule captures nothing, so a later heading does",
       {"<b>parents</b>", "<HR>", "<b>parents</b>", "B", "<HR>"},
       {0, "B", ""}},
      {"section lines counted, pictures and lone breaks not",
       {"<b>residence and occupations</b>", "Amsterdam", "", "<br>", "<BR> ", "<Br>",
        "<img src=\".jpg\">", "<IMG SRC=\"photo.jpg\">", "<HR>", "after"},
       {4, "", ""}},
      {"the picture marker in any case", {"<b>documents</b>", "x\".JpG\"y", "<HR>"}, {0, "", ""}},
      {"a heading line is not counted, a rule ends the section",
       {"<b>documents</b> birth record", "one", "<hr>", "two"},
       {1, "", ""}},
      {"a documents heading inside an open section is counted",
       {"<b>residence and occupations</b>", "a", "<b>documents</b>", "b", "<HR>"},
       {3, "", ""}},
      {"a rule and a heading on one line start a new section",
       {"<b>documents</b>", "a", "<HR><b>documents</b>", "b", "<HR>"},
       {2, "", ""}},
      {"one rule ends a capture and a section",
       {"<b>parents</b><b>documents</b>", "A", "<HR>", "B"},
       {1, "A", ""}},
      {"a section never closed counts to the end",
       {"<b>documents</b>", "a", "<BR>", "b", "c"},
       {3, "", ""}},
      {"the end marker in any case stops the scan",
       {"<b>documents</b>", "a", "<a href=\"x/html/y\">", "b"},
       {1, "", ""}},
      {"a marker found after a false start of it",
       {"<b>documents</b>", "x", "a <<hr>", "b", "<b>documents</b>", "y", "</P>//hTmL", "z"},
       {2, "", ""}},
      {"bytes above 127 never spell a marker",
       {"<b>documents</b>", "<\xe8r>", "\"\xaeJPG\"", "<\xc2R>", "/\xe8TML", "<HR>"},
       {4, "", ""}},
      {"the charset line is not the end of the page",
       {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        "<b>documents</b>", "a", "<HR>"},
       {1, "", ""}},
      {"the charset line ends the page at the </html> behind it",
       {"<b>documents</b>", "a", "<meta content=\"text/html\"></head></html>", "b"},
       {1, "", ""}},
      {"context/html in an address ends the page",
       {"<b>documents</b>", "a", "<a href=\"http://example.org/context/html/x.htm\">", "b"},
       {1, "", ""}},
      {"the HTML 4 document type on one line is not the end",
       {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<b>documents</b>", "a", "<HR>"},
       {1, "", ""}},
      {"the HTML 4 document type on two lines is not the end",
       {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
        "\"http://www.w3.org/TR/html4/loose.dtd\">", "<b>documents</b>", "a", "<HR>"},
       {1, "", ""}},
      {"text/html split between two pieces ends the page at the second",
       {"<b>documents</b>", "a <meta content=\"text", "/html; charset=utf-8\">", "b"},
       {1, "", ""}},
      {"the end marker line itself takes part in nothing",
       {"<b>parents</b>", "A </Html>", "B"},
       {0, "", ""}},
      {"an empty parents label: the first <b> line starts the capture",
       {"x", "<b>anything", "A", "B", "<HR>"},
       {0, "AB", ""},
       empty_parents},
      {"an empty residence label: every <b> line opens a section",
       {"<b>x", "a", "<HR>", "<b>y", "b"},
       {2, "", ""},
       empty_residence},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(scan_lines(c.lines, c.headings), c.expected) << c.label;
}

// Where the end marker that ends the page stands in a line, and that the
// scan stops at that line and no other.
TEST(PageScanTest, TheMediaTypeAndTheHtml4DocumentTypeAreNoEnd) {
  constexpr std::size_t none = std::string_view::npos;
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"content=\"text/html; charset=utf-8\"", none},
      {"content=\"TEXT/HTML\"", none},
      {"content=Text/Html>", none},
      {"text/html", none},
      {"text/html-x", none},
      {" text/html;", none},
      {"\xe0text/html", none},  // a letter above 127 is no ASCII letter
      {"http://www.w3.org/TR/html4/loose.dtd", none},
      {"http://www.w3.org/tr/HTML4/strict.dtd", none},
      {"content=\"text/html\"></head></html>", 28},
      {"context/html", 7},
      {"plain.text/html", 10},
      {"my-text/html", 7},
      {"my_text/html", 7},
      {"/text/html", 5},
      {"2text/html", 5},
      {"text/html5", 4},
      {"text/htmlx", 4},
      {"http://example.org/text/html/x.htm", 23},
      {"/TR/html4", 3},
      {"/TR/html5/", 3},
      {"TR/html4/", 2},
      {"/TR/html4/ x/html", 12},
      {"text/html /html", 10},
  };
  for (const auto& [line, at] : cases) {
    EXPECT_EQ(end_marker_position(line), at) << line;
    PageScan scan("parents", "residence and occupations", "documents");
    EXPECT_EQ(scan.scan_line(line), at == none) << line;
  }
}

// What a line did, in short words, as scan_line_explained() tells it.
std::string described(const PageScanLine& line) {
  std::string words;
  auto add = [&](bool holds, const std::string& word) {
    if (holds) words += (words.empty() ? "" : " ") + word;
  };
  add(line.end_marker, "end");
  add(line.rule_marker, "rule");
  add(line.picture_marker, "picture");
  add(line.parents_heading, "parents");
  add(line.residence_heading, "residence");
  add(line.documents_heading, "documents");
  add(line.was_capturing_parents, "was-capturing");
  add(line.was_in_info_section, "was-in-section");
  add(line.counted, "counted");
  add(line.captured_as > 0, "captured-" + std::to_string(line.captured_as));
  add(line.starts_capture, "starts-capture");
  add(line.opens_info_section, "opens-section");
  return words;
}

TEST(PageScanTest, TheExplainedScanSaysWhatEachLineDid) {
  const std::vector<std::pair<std::string, std::string>> page = {
      {"<b>parents</b>", "parents starts-capture"},
      {"<a href=\"a.htm\">A</a>", "was-capturing captured-1"},
      {"<HR>", "rule was-capturing"},
      {"<b>parents-in-law</b>", "parents"},
      {"<b>residence and occupations</b>", "residence opens-section"},
      {"Leiden", "was-in-section counted"},
      {"<img src=\".jpg\">", "picture was-in-section"},
      {"<HR><b>documents</b>", "rule documents was-in-section opens-section"},
      {"<b>documents</b> again", "documents was-in-section counted opens-section"},
      {"</HTML>", "end was-in-section"},
  };
  PageScan explained("parents", "residence and occupations", "documents");
  PageScan plain("parents", "residence and occupations", "documents");
  for (const auto& [line, words] : page) {
    const PageScanLine effect = explained.scan_line_explained(line);
    EXPECT_EQ(described(effect), words) << line;
    EXPECT_EQ(!effect.end_marker, plain.scan_line(line)) << line;
    EXPECT_EQ(explained.result(), plain.result()) << "after " << line;
    if (effect.end_marker) break;
  }
  EXPECT_TRUE(explained.in_info_section());
  EXPECT_FALSE(explained.capturing_parents());
  EXPECT_EQ(explained.captured_line_count(), 1);
}

}  // namespace
}  // namespace kinlist
