#include "check/page_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "check_fixtures.h"

namespace kinlist {
namespace {

using testing::AdvisedCase;
using testing::CheckCase;
using testing::expect_advice_works;
using testing::expect_findings_of;
using testing::family;
using testing::lines;
using testing::link;
using testing::no_parents;
using testing::PageInIndex;
using testing::person;
using Kind = Finding::Kind;

TEST(PageCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<CheckCase> cases = {
      // Headings.
      {"a capital B in the heading's tag",
       family(
           {{"1890_kees.htm", lines({"<B>parents</B>", link("1870_piet.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"<B>parents</B>\" is not read as the \"parents\" heading; write it as "
         "\"<b>parents</b>\""}}},
      {"the label in another letter case, after a blank",
       family({{"1890_kees.htm", lines({"<b> Parents</b>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "\"<b> Parents</b>\" is not read as"}}},
      {"a documents heading with a capital B",
       family({{"1890_kees.htm", lines({"<B>documents</B>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"documents\" heading"}}},
      {"the capture starts at the wife's parents",
       family({{"1890_kees.htm",
                lines({"<B>parents</B>", link("1870_piet.htm"), "<BR>", "<HR>",
                       "<b>parents-in-law</b>", link("1850_klaas.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"parents\" heading"},
        {"1890_kees.htm", 5, Kind::warning,
         "the parents are taken from \"<b>parents-in-law</b>\" here, since the heading on line 1"},
        {"1890_kees.htm", 6, Kind::warning, "names \"1850_klaas.htm\", which is no page"}}},
      {"a heading whose label goes on with a hyphen",
       family({{"1890_kees.htm", lines({"<b>parents-in-law</b>", "Klaas", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"<b>parents\" directly followed by \"-in-law\" still counts"}}},

      // The capture.
      {"a parents section closed at once",
       family({{"1890_kees.htm", lines({"<b>parents</b>", "<HR>", "<b>parents of his wife</b>",
                                        link("1870_piet.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "closed at once by the rule on line 2 and takes no line, so the parents are taken from "
         "the heading on line 3"},
        {"1890_kees.htm", 3, Kind::warning, "since the section on line 1 takes no line"}}},
      {"one parent a line",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm") + "<BR>",
                                        link("1872_anna.htm") + "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "read into the first parent, together with the link on line 2"}}},
      {"a parent's line longer than a run reads as one",
       family({{"1890_kees.htm",
                lines({"<b>parents</b>", link("1870_piet.htm") + std::string(280, 'x'), "<BR>",
                       "Maria", "<HR>"})}}),
       {{"1890_kees.htm", 2, Kind::warning, "a run reads as one line, so it reads it as 2 lines"}}},

      // Sections.
      {"a documents section open at the end of the page",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "a letter"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "the \"documents\" section opened here is still open at the end of the page, line 3, "
         "so its info mark counts 2 lines"}}},
      {"a residence section open at the closing tag",
       family({{"1890_kees.htm",
                lines({"<b>residence and occupations</b>", "Dokkum", "</BODY>", "</HTML>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "still open at the \"/HTML\" line 4, so its info mark counts 2 lines"},
        {"1890_kees.htm", 3, Kind::warning, "this line shows no text, but it is counted"}}},
      {"a section closed on the line of the closing tag",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR></BODY></HTML>"})}}),
       {}},
      {"a parents section open at the end of the page",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm"), "<BR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "the \"parents\" section opened here is still open at the end of the page, line 3"}}},
      {"rules that do not close a section",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<hr />", "<HR size=2>",
                                        "<HR>", "<hr />"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "\"<hr />\" does not close the \"documents\" section opened on line 1"},
        {"1890_kees.htm", 4, Kind::warning, "\"<HR size=2>\" does not close"}}},
      {"an address that holds the end marker",
       family({{"1890_kees.htm",
                lines({"<b>documents</b>", "<a href=\"http://example.org/html/x.htm\">x</a>",
                       "a record", "<HR>"})}}),
       {{"1890_kees.htm", 2, Kind::warning,
         "\"http://example.org/html/x.htm\" holds \"/html\", which a run takes for the end of the "
         "page, so no line after this one is read (the \"documents\" section opened on line 1 "
         "stops there, counting 0 lines)"}}},
      {"a charset line and the HTML 4 document type, which do not end the page",
       family({{"1890_kees.htm",
                lines({"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
                       "\"http://www.w3.org/TR/html4/loose.dtd\">", "<HTML><HEAD>",
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
                       "</HEAD>", "<b>documents</b>", "a record", "<HR>", "</BODY></HTML>"})}}),
       {}},
      {"an address behind the charset line's tag",
       family({{"1890_kees.htm",
                lines({"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                       "<link rel=\"stylesheet\" href=\"http://example.org/html/style.css\">",
                       "<b>documents</b>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"http://example.org/html/style.css\" holds \"/html\", which a run takes for the end "
         "of the page, so no line after this one is read; leave this line where it stands, since "
         "a browser reads the page's charset only in its first 1,024 bytes, and move "
         "\"http://example.org/html/style.css\" to a line of its own below the lines that "
         "matter, or write it without \"/html\""}}},
      {"an address inside the document type",
       family({{"1890_kees.htm",
                lines({"<!DOCTYPE HTML SYSTEM \"http://example.org/html/family.dtd\">",
                       "<b>documents</b>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "so no line after this one is read; leave this line where it stands, since a browser "
         "reads the page's document type only at its very start, and write "
         "\"http://example.org/html/family.dtd\" without \"/html\""}}},
  };
  expect_findings_of(cases);
}

// A page with the given parents heading, one parent's link and the other
// parent in plain text.
std::string with_heading(const std::string& heading) {
  return lines(
      {"<HTML>", heading, link("1870_piet.htm"), "<BR>", "Maria", "<BR>", "<HR>", "</HTML>"});
}

// 1890_kees.htm with its father's page and his mother in plain text, as a
// run reads it when it is written as meant.
const std::map<std::string, PageInIndex> kees_as_meant = {
    {"1890_kees.htm", {0, "1870_piet.htm", "Maria<BR>"}}};

std::string utf16(std::string_view text) {
  std::string wide = "\xFF\xFE";
  for (const char byte : text) wide += {byte, '\0'};
  return wide;
}

// Each fault of the pages that came with a wrong chart or mark and no
// finding, or with advice that made it worse: the finding names the line
// that holds the fault, and its advice followed gives what the writer
// meant.
TEST(PageCheckTest, TheAdviceGivesWhatTheWriterMeant) {
  const std::string crlf_page =
      lines({"<HTML>", "<b>parents</b>", link("1870_piet.htm"), "<BR>", "Maria", "<BR>", "<HR>",
             "<b>documents</b>", "a record", "<HR>", "</HTML>"});
  std::string mac_page = crlf_page;
  std::replace(mac_page.begin(), mac_page.end(), '\n', '\r');
  const std::string story = "<P>" + std::string(200, 's') + "</P>";
  const std::vector<std::string> page_lines = {
      "<HTML>",   story,   "<HR>",           "<b>parents</b>", link("1870_piet.htm"),
      "<BR>",     "Maria", "<BR>",           "<HR>",           "<b>documents</b>",
      "a record", "<BR>",  "another record", "<HR>",           "</BODY></HTML>"};
  std::string one_line;
  for (const std::string& line : page_lines) one_line += line;
  // A head on one line, whose first 261 bytes end in the middle of the
  // media type.
  const std::string charset_start = "<meta http-equiv=\"Content-Type\" content=\"text";
  const std::string charset_end = "/html; charset=utf-8\"></HEAD>";
  std::string head = "<HTML><HEAD><TITLE>Kees</TITLE><!-- ";
  head += std::string(261 - head.size() - charset_start.size() - 4, 'x') + " -->";
  const auto with_head = [](std::vector<std::string> page) {
    page.insert(page.end(), {"<b>parents</b>", link("1870_piet.htm"), "<BR>", "Maria", "<BR>",
                             "<HR>", "</HTML>"});
    return lines(page);
  };

  const std::vector<AdvisedCase> cases = {
      // Parents headings as word processors and editors write them.
      {"a colour inside the bold heading",
       family({{"1890_kees.htm", with_heading("<b><font color=\"#800000\">parents</font></b>")}}),
       {{"1890_kees.htm", 2, Kind::warning,
         "\"<b><font color=\"#800000\">parents</font></b>\" is not read as the \"parents\" "
         "heading; write it as \"<font color=\"#800000\"><b>parents</b></font>\""}},
       family({{"1890_kees.htm", with_heading("<font color=\"#800000\"><b>parents</b></font>")}}),
       kees_as_meant},
      {"a strong heading",
       family({{"1890_kees.htm", with_heading("<strong>parents</strong>")}}),
       {{"1890_kees.htm", 2, Kind::warning, "write it as \"<b>parents</b>\""}},
       family({{"1890_kees.htm", with_heading("<b>parents</b>")}}),
       kees_as_meant},
      {"a heading element",
       family({{"1890_kees.htm", with_heading("<h3>parents</h3>")}}),
       {{"1890_kees.htm", 2, Kind::warning, "write it as \"<h3><b>parents</b></h3>\""}},
       family({{"1890_kees.htm", with_heading("<h3><b>parents</b></h3>")}}),
       kees_as_meant},

      // The parents' lines.
      {"the father's link on the heading line",
       family({{"1872_anna.htm", no_parents},
               {"1890_kees.htm", lines({"<b>parents</b> " + link("1870_piet.htm"), "<BR>",
                                        link("1872_anna.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "this line holds the link \"<a href=\"1870_piet.htm\">\" behind the heading, but a "
         "run takes the parents' lines from the line after the heading on, so it does not read "
         "this link, and each parent's lines move up a place; move the link to a line of its "
         "own right below the heading"}},
       family({{"1872_anna.htm", no_parents},
               {"1890_kees.htm", lines({"<b>parents</b> ", link("1870_piet.htm"), "<BR>",
                                        link("1872_anna.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", {0, "1870_piet.htm", "1872_anna.htm"}}}},

      // The lines an info mark counts.
      {"lines without text in a section",
       family({{"1890_kees.htm",
                lines({"<b>documents</b>", "birth certificate", "<br />", "marriage certificate",
                       "<BR> ", "&nbsp;", "<p></p>", "", "death certificate", "<HR>"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "this line shows no text, but it is counted in the info mark as a line of the "
         "\"documents\" section opened on line 1: of the lines without text only one that is "
         "exactly \"<BR>\" is left out; write it as \"<BR>\""},
        {"1890_kees.htm", 5, Kind::warning, "write it as \"<BR>\""},
        {"1890_kees.htm", 6, Kind::warning, "this line shows no text, but it is counted"},
        {"1890_kees.htm", 7, Kind::warning, "left out; remove it"},
        {"1890_kees.htm", 8, Kind::warning, "this line is empty, but it is counted"}},
       family({{"1890_kees.htm",
                lines({"<b>documents</b>", "birth certificate", "<BR>", "marriage certificate",
                       "<BR>", "death certificate", "<HR>"})}}),
       {{"1890_kees.htm", {3, "", ""}}}},
      {"a section left open into the next heading",
       family({{"1890_kees.htm", lines({"<b>residence and occupations</b>", "Dokkum",
                                        "<b>married with</b><BR>", "Maria, 1890", "<HR>"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "the \"residence and occupations\" section opened on line 1 is still open at this "
         "\"married with\" heading, so its info mark counts this heading and the 1 line after it "
         "as its own; end the section with a line \"<HR>\" above this heading"}},
       family({{"1890_kees.htm", lines({"<b>residence and occupations</b>", "Dokkum", "<HR>",
                                        "<b>married with</b><BR>", "Maria, 1890", "<HR>"})}}),
       {{"1890_kees.htm", {1, "", ""}}}},
      {"a section left open into the other info section",
       family({{"1890_kees.htm", lines({"<b>residence and occupations</b>", "Dokkum",
                                        "<b>documents</b>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", 3, Kind::warning,
         "still open at this \"documents\" heading, so its info mark counts this heading as one "
         "of its lines"}},
       family({{"1890_kees.htm", lines({"<b>residence and occupations</b>", "Dokkum", "<HR>",
                                        "<b>documents</b>", "a record", "<HR>"})}}),
       {{"1890_kees.htm", {2, "", ""}}}},

      // Pages the line reader cannot split.
      {"line ends of carriage returns alone",
       family({{"1890_kees.htm", mac_page}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "this line holds 10 carriage returns that do not end it, the line ends of old Mac "
         "programs: a run ends a line only at a line feed, so it reads these 11 lines as one "
         "line of 118 bytes and the page gets no info mark and no "
         "parents, where its lines as written give an info mark of 1 line and two parents; save "
         "the page with line feeds"}},
       family({{"1890_kees.htm", crlf_page}}),
       {{"1890_kees.htm", {1, "1870_piet.htm", "Maria<BR>"}}}},
      {"a page in UTF-16",
       family({{"1890_kees.htm", utf16(crlf_page)}}),
       {{"1890_kees.htm", 0, Kind::warning,
         "this page is saved in UTF-16 (which Windows Notepad calls \"Unicode\"), two bytes to "
         "every letter, so a run finds none of its headings, rules and links, and the page gets "
         "no info mark and no parents; save it as UTF-8"}},
       family({{"1890_kees.htm", crlf_page}}),
       {{"1890_kees.htm", {1, "1870_piet.htm", "Maria<BR>"}}}},
      {"a whole page on one line",
       family({{"1890_kees.htm", one_line + "\n"}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "this line is " + std::to_string(one_line.size()) +
             " bytes long, which with its line end is more than the 261 bytes a run reads as "
             "one line, and it holds headings or rules: a run reads it in 2 pieces of 261 bytes, "
             "each taken as a line of its own, and finds a heading or a rule only where a piece "
             "holds it whole, so the page's sections and parents are not read as written; put "
             "each heading, each parent's link, each \"<BR>\" and each \"<HR>\" on a line of its "
             "own"}},
       family({{"1890_kees.htm", lines(page_lines)}}),
       {{"1890_kees.htm", {2, "1870_piet.htm", "Maria<BR>"}}}},
      {"the media type cut by the pieces of a long line",
       family({{"1890_kees.htm", with_head({head + charset_start + charset_end})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"/html;\" holds \"/html\", which a run takes for the end of the page: a run reads "
         "this line in pieces of 261 bytes, and one begins with \"/html\", cut off from "
         "\"text/html\", so no line after this one is read; put the tag that holds "
         "\"text/html\" on a line of its own"}},
       family({{"1890_kees.htm", with_head({head, charset_start + charset_end})}}),
       kees_as_meant},
      {"a short page on one line, without a line end",
       family({{"1890_kees.htm",
                "<HTML><b>parents</b>" + link("1870_piet.htm") + "<BR>Maria<BR><HR></HTML>"}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "this line holds a heading and, behind it, a rule or another heading: a run takes a "
         "section's lines from the line after its heading on, up to the next line that holds "
         "\"<HR>\", so the page's sections and parents are not read as written"}},
       family({{"1890_kees.htm", with_heading("<b>parents</b>")}}),
       kees_as_meant},
  };
  expect_advice_works(cases);
}

// Applying the fix that a finding names makes it go away.
TEST(PageCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the heading written as said",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm"), "<BR>", "<HR>",
                                        "<b>parents-in-law</b>", "Klaas", "<BR>", "<HR>"})}}),
       {}},
      {"a line break after each link",
       family({{"1890_kees.htm", person(link("1870_piet.htm"), link("1872_anna.htm"))},
               {"1872_anna.htm", no_parents}}),
       {}},
      {"the section ended with a rule",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR>"})}}),
       {}},
  };
  expect_findings_of(cases);
}

}  // namespace
}  // namespace kinlist
