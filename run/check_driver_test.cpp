#include "run/check_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/memory_file_system.h"
#include "test_support.h"

namespace kinlist {
namespace {

using Files = std::map<std::string, std::string>;
using Kind = Finding::Kind;

// A finding a fixture must give: its file and line, and the words of its
// text that matter.
struct Expected {
  std::string file;
  int line;
  Kind kind;
  std::string words;
};

struct Case {
  const char* label;
  Files files;
  std::vector<Expected> findings;
  std::vector<std::string> unreadable = {};
};

std::string lines(const std::vector<std::string>& each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

std::string link(const std::string& page, const std::string& name = "a parent") {
  return "<a href=\"" + page + "\">" + name + "</a>";
}

// A page with a parents section of the two given lines, each followed by
// a line break, as a page is meant to be written.
std::string person(const std::string& first, const std::string& second) {
  return lines({"<HTML>", "<H1>Someone</H1>", "<HR>", "<b>parents</b>", first, "<BR>", second,
                "<BR>", "<HR>", "</HTML>"});
}

// A page without a parents section: the parents are not known.
const std::string no_parents = lines({"<HTML>", "<H1>Someone</H1>", "<HR>", "</HTML>"});

// Two pages that follow the rules: the newest links its father's page and
// names its mother in plain text.
Files family(Files more = {}) {
  more["1870_piet.htm"] = no_parents;
  more["1900_jan.htm"] = person(link("1870_piet.htm"), "Maria Jans, no page known");
  return more;
}

CheckReport check(const Files& files, const std::vector<std::string>& unreadable = {}) {
  MemoryFileSystem memory;
  memory.files = files;
  memory.locked = unreadable;
  std::vector<DirectoryEntry> entries;
  for (const auto& [name, bytes] : files) {
    entries.push_back({name, DirectoryEntry::Kind::regular_file, bytes.size()});
  }
  for (const std::string& name : unreadable) {
    entries.push_back({name, DirectoryEntry::Kind::regular_file, 0});
  }
  CheckReport report = check_directory(memory, entries);
  EXPECT_EQ(memory.files, files) << "a check changes no file";
  EXPECT_EQ(memory.open_handles(), 0u);
  return report;
}

std::string shown(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += "\n  " + finding_line(finding);
  return text;
}

// Every expected finding is given, and no other warning; the one note
// that names the chart's first page may be left out of a fixture.
void expect_findings(const Case& test, const CheckReport& report) {
  std::vector<Finding> left = report.findings;
  for (const Expected& expected : test.findings) {
    const auto found = std::find_if(left.begin(), left.end(), [&](const Finding& finding) {
      return finding.file == expected.file && finding.line == expected.line &&
             finding.kind == expected.kind &&
             finding.text.find(expected.words) != std::string::npos;
    });
    EXPECT_NE(found, left.end()) << test.label << ": missing " << expected.file << ":"
                                 << expected.line << " \"" << expected.words
                                 << "\"; given:" << shown(report.findings);
    if (found != left.end()) left.erase(found);
  }
  std::erase_if(left, [](const Finding& finding) {
    return finding.kind == Kind::note &&
           finding.text.find("so the chart starts here") != std::string::npos;
  });
  EXPECT_TRUE(left.empty()) << test.label << ": findings not expected:" << shown(left);
}

const std::string long_name = "1900_" + std::string(196, 'a') + ".htm";

Files many_pages(int count) {
  Files files;
  for (int page = 0; page < count; ++page) {
    char name[16];
    std::snprintf(name, sizeof name, "p%03d.htm", page);
    files[name] = no_parents;
  }
  return files;
}

TEST(DirectoryCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<Case> cases = {
      {"two pages that follow the rules", family(), {}},
      {"the page the chart starts from is named once",
       family(),
       {{"1900_jan.htm", 0, Kind::note,
         "this is the greatest page name, so the chart starts here"}}},

      // Headings.
      {"a capital B in the heading's tag",
       family(
           {{"1890_kees.htm", lines({"<B>parents</B>", link("1870_piet.htm"), "<BR>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning,
         "\"<B>parents</B>\" is not read as the \"parents\" heading; write \"<b>parents\""}}},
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

      // Links.
      {"a link behind an italic tag",
       family({{"1890_kees.htm", person("<i>" + link("1870_piet.htm") + "</i>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "its line begins with \"<i>\" before the link"}}},
      {"a target without double quotes",
       family({{"1890_kees.htm", person("<a href=1870_piet.htm>Piet and Maria</a>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "no double quotes around it; write it as \"<a href=\"1870_piet.htm\">\""}}},
      {"a target without double quotes behind a font tag",
       family({{"1890_kees.htm",
                person("<font face=\"Arial\"><a href=1870_piet.htm>Piet</a></font>", "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "no double quotes around it"}}},
      {"a target ending in capitals",
       family({{"1890_kees.htm", person(link("1870_piet.HTM"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "its target ends in \".HTM\", and only \".htm\" in lower case"}}},
      {"a target in another letter case",
       family({{"1890_kees.htm", person(link("1870_Piet.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "the page \"1870_piet.htm\" differs from it only in letter case"}}},
      {"a target with a typing error",
       family({{"1890_kees.htm", person(link("1870_peit.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning, "the nearest page name is \"1870_piet.htm\""}}},
      {"a target ending in .html",
       family({{"1890_kees.htm", person(link("1870_piet.html"), "Maria")}}),
       {}},
      {"a target that is no page and near none",
       family({{"1890_kees.htm", person(link("1790_douwe.htm"), "Maria")}}),
       {{"1890_kees.htm", 5, Kind::warning,
         "names \"1790_douwe.htm\", which is no page of this directory; write that page"}}},

      // The chart.
      {"a stray page becomes the greatest name",
       family({{"sources.htm", lines({"<H1>Sources</H1>", "archives"})}}),
       {{"sources.htm", 0, Kind::warning,
         "this is the greatest page name, so the chart starts here; its page names no parents, "
         "so the chart is empty"}}},
      {"a parent whose page sorts after the child's",
       {{"1850_klaas.htm", no_parents},
        {"1870_piet.htm", no_parents},
        {"1900_jan.htm", person(link("1870_piet.htm"), link("1920_grietje.htm"))},
        {"1905_maria.htm", person("Kees", "Trijn")},
        {"1920_grietje.htm", person(link("1850_klaas.htm"), "Aaltje")},
        {"1950_anna.htm", person(link("1900_jan.htm"), link("1905_maria.htm"))}},
       {{"1900_jan.htm", 7, Kind::warning,
         "the parent page \"1920_grietje.htm\" sorts after this page's name"}}},
      {"a pedigree collapse",
       {{"1800_ids.htm", no_parents},
        {"1830_sjoerd.htm", person(link("1800_ids.htm"), "Baukje")},
        {"1832_trijn.htm", person(link("1800_ids.htm"), "Baukje")},
        {"1860_piet.htm", person(link("1830_sjoerd.htm"), "Anna")},
        {"1862_maria.htm", person(link("1832_trijn.htm"), "Geesje")},
        {"1890_jan.htm", person(link("1860_piet.htm"), link("1862_maria.htm"))}},
       {{"1800_ids.htm", 0, Kind::note,
         "this page stands twice in the chart, as an ancestor on more than one side"}}},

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
         "still open at the \"/HTML\" line 4, so its info mark counts 2 lines"}}},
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

      // Names.
      {"files that look like pages but are not listed",
       family({{"1890_KEES.HTM", ""},
               {"1891_kees.Htm", ""},
               {"1892_kees.html", ""},
               {".1893_kees.htm", ""},
               {"1894\nkees.htm", ""},
               {"notes.txt", ""}}),
       {{"1890_KEES.HTM", 0, Kind::warning,
         "ends in \".HTM\", not \".htm\", so it is no page of the index; rename it to "
         "\"1890_KEES.htm\""},
        {"1891_kees.Htm", 0, Kind::warning, "ends in \".Htm\""},
        {"1892_kees.html", 0, Kind::warning, "rename it to \"1892_kees.htm\""},
        {".1893_kees.htm", 0, Kind::warning, "this file is hidden"},
        {"1894\nkees.htm", 0, Kind::warning, "this name holds a line feed"}}},
      {"a name with a blank",
       family({{"1890_kees - Copy.htm", person(link("1870_piet.htm"), "Maria")}}),
       {{"1890_kees - Copy.htm", 0, Kind::warning,
         "holds a blank, so the listing cuts it at the last blank before \".htm\" and gives the "
         "page name \"Copy.htm\": its entry links to \"Copy.htm\", which is no file"},
        {"1890_kees - Copy.htm", 0, Kind::warning,
         "its page name \"Copy.htm\" is the greatest, so the chart starts here, but a run can "
         "read nothing of it"}}},
      {"a name longer than 200 bytes",
       family({{long_name, no_parents}}),
       {{long_name, 0, Kind::warning,
         "this name is 205 bytes long, so the listing gives only its first 200 bytes"}}},
      {"a name that holds an excluded name",
       family({{"oldindex.htm", ""}, {"index.htm", ""}, {"leeg.htm", ""}}),
       {{"oldindex.htm", 0, Kind::warning, "this name holds \"index.htm\", so it is left out"}}},
      {"more than 601 pages",
       many_pages(603),
       {{"p601.htm", 0, Kind::warning, "the index holds at most 601 pages"},
        {"p602.htm", 0, Kind::warning, "the index holds at most 601 pages"},
        {"p600.htm", 0, Kind::warning, "so the chart is empty"}}},
      {"files a run deletes",
       family({{"temp", ""},
               {"temp599", ""},
               {"temp5", ""},
               {"dir3.bat", ""},
               {".index.htm.kinlist-4711", ""},
               {"temp05", ""},
               {"temp601", ""}}),
       {{"temp", 0, Kind::warning,
         "a run overwrites this file with one of its working files and deletes it at its end; "
         "rename it or move it elsewhere if it is yours"},
        {"dir3.bat", 0, Kind::warning, "deletes it at its end"},
        {".index.htm.kinlist-4711", 0, Kind::warning,
         "a run takes this file for one that a killed run left behind and deletes it when it "
         "starts"},
        {"temp5", 0, Kind::note, "no page of this directory is copied to it, so a run leaves it"},
        {"temp599", 0, Kind::warning,
         "a run overwrites this file with its working copy of \"1870_piet.htm\" and deletes it "
         "at its end"}}},
      {"a directory without pages",
       {{"notes.txt", "x\n"}},
       {{".", 0, Kind::warning, "this directory holds no page"}}},
      {"a page that cannot be read",
       family(),
       {{"1890_kees.htm", 0, Kind::warning, "this page cannot be read ("}},
       {"1890_kees.htm"}},

      // The settings file.
      {"a settings file of ten lines",
       family({{"kinlist.txt",
                lines({"Title", "", "lines info", "parents", "", "", "residence and occupations",
                       "documents", "quarter schedule", "more"})}}),
       {{"kinlist.txt", 10, Kind::warning, "is ignored, as is every line after it"}}},
      {"a settings file that ends in empty lines",
       family({{"kinlist.txt",
                lines({"Title", "", "lines info", "parents", "married with", "children",
                       "residence and occupations", "documents", "quarter schedule", "", ""})}}),
       {}},
      {"a settings line longer than a run reads as one",
       family({{"kinlist.txt", lines({std::string(300, 't'), "sub", "lines info"})}}),
       {{"kinlist.txt", 1, Kind::warning,
         "this line is 300 bytes long, which with its line end is more than the 261 bytes a run "
         "reads as one line, so its "
         "rest becomes label 2 (the subtitle), and labels 3 to 9"},
        {"1900_jan.htm", 0, Kind::warning, "so the chart is empty"}}},
      {"a settings line with a carriage return inside",
       family({{"kinlist.txt", "Title\rsub\r\n"}}),
       {{"kinlist.txt", 1, Kind::warning,
         "holds a carriage return that does not end it, so label 1 (the title) is "
         "\"Title\\rsub\""}}},
      {"an empty parents label",
       family({{"kinlist.txt", lines({"", "", "lines info", ""})}}),
       {{"kinlist.txt", 4, Kind::warning,
         "this line is empty, so label 4 (the parents heading) is empty"}}},
      {"a settings file that cannot be read",
       family(),
       {{"kinlist.txt", 0, Kind::warning, "a run cannot read this file"}},
       {"kinlist.txt"}},
      {"labels from the settings file are the headings looked for",
       family({{"kinlist.txt", lines({"", "", "regels", "ouders"})},
               {"1890_kees.htm", lines({"<b>Ouders</b>", "<HR>"})}}),
       {{"1890_kees.htm", 1, Kind::warning, "is not read as the \"ouders\" heading"},
        {"1900_jan.htm", 0, Kind::warning, "so the chart is empty"}}},
  };
  for (const Case& test : cases) expect_findings(test, check(test.files, test.unreadable));
}

// Applying the fix that a finding names makes it go away.
TEST(DirectoryCheckTest, TheFixesNamedWork) {
  const std::vector<Case> fixed = {
      {"the heading written as said",
       family({{"1890_kees.htm", lines({"<b>parents</b>", link("1870_piet.htm"), "<BR>", "<HR>",
                                        "<b>parents-in-law</b>", "Klaas", "<BR>", "<HR>"})}}),
       {}},
      {"a line break after each link",
       family({{"1890_kees.htm", person(link("1870_piet.htm"), link("1872_anna.htm"))},
               {"1872_anna.htm", no_parents}}),
       {}},
      {"the italic tag moved behind the link",
       family({{"1890_kees.htm", person(link("1870_piet.htm", "<i>Piet</i>"), "Maria")}}),
       {}},
      {"the target quoted as said",
       family({{"1890_kees.htm", person("<a href=\"1870_piet.htm\">Piet and Maria</a>", "M")}}),
       {}},
      {"the stray page renamed to sort first",
       family({{"0000_sources.htm", lines({"<H1>Sources</H1>", "archives"})}}),
       {}},
      {"the parent's page renamed to sort before the child's",
       {{"1850_klaas.htm", no_parents},
        {"1870_piet.htm", no_parents},
        {"1900_jan.htm", person(link("1870_piet.htm"), link("1875_grietje.htm"))},
        {"1905_maria.htm", person("Kees", "Trijn")},
        {"1875_grietje.htm", person(link("1850_klaas.htm"), "Aaltje")},
        {"1950_anna.htm", person(link("1900_jan.htm"), link("1905_maria.htm"))}},
       {}},
      {"the section ended with a rule",
       family({{"1890_kees.htm", lines({"<b>documents</b>", "a record", "<HR>"})}}),
       {}},
      {"the name without blanks",
       family({{"1890_kees_-_Copy.htm", person(link("1870_piet.htm"), "Maria")}}),
       {}},
      {"the settings line shortened",
       family({{"kinlist.txt", lines({std::string(259, 't'), "sub", "lines info"})}}),
       {}},
  };
  for (const Case& test : fixed) expect_findings(test, check(test.files));
}

// The example family shows the rules at work, some of them on purpose: a
// heading with a capital B, a line that begins with another tag, a rule
// with an attribute, an address that holds the end marker. Its findings are
// the reviewed list below; its other pages give none.
TEST(DirectoryCheckTest, TheExampleFamilyGivesItsReviewedFindings) {
  Files family_files;
  for (const auto& entry :
       std::filesystem::directory_iterator(testing::source_dir() / "examples" / "family")) {
    family_files[entry.path().filename().string()] = testing::read_file(entry.path());
  }
  const Case example = {
      "the example family",
      family_files,
      {{"1779-10-03_wiebe_de_vries.htm", 12, Kind::warning, "\"1748-05-19_douwe_wiebes.htm\""},
       {"1779-10-03_wiebe_de_vries.htm", 25, Kind::warning, "\"<B>residence and occupations</B>\""},
       {"1779-10-03_wiebe_de_vries.htm", 31, Kind::warning, "\"<B>documents</B>\""},
       {"1811-12-02_jacob_visser.htm", 0, Kind::note, "this page stands twice in the chart"},
       {"1811-12-02_jacob_visser.htm", 9, Kind::warning, "\"1786-04-15_marten_visser.htm\""},
       {"1811-12-02_jacob_visser.htm", 26, Kind::warning, "\"<hr size=1>\" does not close"},
       {"1811_antje_hoekstra.htm", 11, Kind::warning, "\"1783-08-01_ate_hoekstra.htm\""},
       {"1815-06-09_maaike_smit.htm", 0, Kind::note, "this page stands twice in the chart"},
       {"1815-06-09_maaike_smit.htm", 12, Kind::warning, "\"1789-03-30_harm_smit.htm\""},
       {"1815-06-09_maaike_smit.htm", 14, Kind::warning, "begins with \"<BR>\" before the link"},
       {"1838-01-20_willem_mulder.htm", 11, Kind::warning, "begins with \"<i>\" before the link"},
       {"1838-01-20_willem_mulder.htm", 13, Kind::warning, "\"1809-10-14_neeltje_dijkstra.htm\""},
       {"1845-02-19_gerrit_bos.htm", 11, Kind::warning, "\"1817-06-12_hendrik_bos.htm\""},
       {"1873-02-11_hendrikje_bos.htm", 23, Kind::warning, "holds \"/html\""},
       {"1924-01-09_pieter_de_vries.htm", 26, Kind::warning, "still open at the end of the page"},
       {"1926-08-19_anna_de_vries.htm", 0, Kind::note, "so the chart starts here"}},
  };
  const CheckReport report = check(example.files);
  expect_findings(example, report);
  EXPECT_EQ(report.page_count, 22);
  EXPECT_EQ(summary_line(report), "22 pages checked, 13 warnings");
}

TEST(DirectoryCheckTest, LargeAndBinaryPagesEndWithFindings) {
  Files files = family();
  std::string binary;
  for (int byte = 0; byte < 256 * 64; ++byte) binary += static_cast<char>(byte * 7 % 256);
  files["1880_binary.htm"] = binary;
  files["1881_nul.htm"] = std::string("<b>documents</b>\n\0\0\0\n", 21) + std::string(5000, '\0');
  std::string large = "<b>documents</b>\n";
  while (large.size() < 4u * 1024 * 1024) large += "<B>Documents</B> and a line that is counted\n";
  files["1882_large.htm"] = large;
  const CheckReport report = check(files);
  EXPECT_EQ(report.page_count, 5);
  const std::string text = shown(report.findings);
  EXPECT_NE(text.find("1881_nul.htm:1: warning: the \"documents\" section opened here"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("1882_large.htm:12: warning: this line and "), std::string::npos) << text;
  for (const std::string& line : report_lines(report)) {
    for (const char byte : line) {
      EXPECT_TRUE(static_cast<unsigned char>(byte) >= 32 && byte != 127)
          << "a control byte in " << line;
    }
  }
}

}  // namespace
}  // namespace kinlist
