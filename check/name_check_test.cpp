#include "check/name_check.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "check_fixtures.h"

namespace kinlist {
namespace {

using testing::CheckCase;
using testing::expect_findings_of;
using testing::family;
using testing::Files;
using testing::link;
using testing::no_parents;
using testing::person;
using Kind = Finding::Kind;

const std::string long_name = "1900_" + std::string(196, 'a') + ".htm";
// An index as kinlist writes it, edited below its title line.
const std::string kinlists_index =
    "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\nINDEX Smit<BR>\r\n"
    "<p>by hand</p>\r\n";

Files many_pages(int count) {
  Files files;
  for (int page = 0; page < count; ++page) {
    char name[16];
    std::snprintf(name, sizeof name, "p%03d.htm", page);
    files[name] = no_parents;
  }
  return files;
}

Files with(Files files, const Files& more) {
  files.insert(more.begin(), more.end());
  return files;
}

// Longer than the 60 bytes of a quoted page text.
const std::string long_left_out = "p800_" + std::string(70, 'a') + ".htm";

TEST(NameCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::vector<CheckCase> cases = {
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
       family({{"oldindex.htm", ""}, {"index.htm", kinlists_index}, {"leeg.htm", ""}}),
       {{"oldindex.htm", 0, Kind::warning, "this name holds \"index.htm\", so it is left out"}}},
      {"an index.htm that kinlist did not write",
       family({{"index.htm", "<html>My own home page</html>\n"}}),
       {{"index.htm", 0, Kind::warning,
         "kinlist did not write this file: it does not begin with the lines that every index "
         "kinlist writes begins with, so a run stops before it writes anything, to keep it; "
         "rename it or move it elsewhere if it is yours, or run kinlist --replace-index"}}},
      {"an index.htm that cannot be read",
       family(),
       {{"index.htm", 0, Kind::warning,
         "this file cannot be read (cannot open \"index.htm\" for reading: Permission denied), "
         "so a run cannot tell whether kinlist wrote it"}},
       {"index.htm"}},
      {"more than 601 pages: one finding names how many, the first and the last",
       many_pages(603),
       {{".", 0, Kind::warning,
         "the index holds at most 601 pages, and 2 pages come after the 601st in name order, "
         "from \"p601.htm\" to \"p602.htm\", so they are left out of the index and the chart; "
         "move older pages to a directory of their own"},
        {"p600.htm", 0, Kind::warning, "so the chart is empty"}}},
      {"one page after the 601st",
       many_pages(602),
       {{".", 0, Kind::warning,
         "the index holds at most 601 pages, and 1 page comes after the 601st in name order, "
         "\"p601.htm\", so it is left out of the index and the chart"},
        {"p600.htm", 0, Kind::warning, "so the chart is empty"}}},
      {"the pages after the 601st named by their whole file names",
       with(many_pages(601), {{"p700 copy.htm", no_parents}, {long_left_out, no_parents}}),
       {{".", 0, Kind::warning,
         "2 pages come after the 601st in name order, from \"p700 copy.htm\" to \"" +
             long_left_out + "\", so they are left out"},
        {"p700 copy.htm", 0, Kind::warning, "this name holds a blank"},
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
  };
  expect_findings_of(cases);
}

// Applying the fix that a finding names makes it go away.
TEST(NameCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the name without blanks",
       family({{"1890_kees_-_Copy.htm", person(link("1870_piet.htm"), "Maria")}}),
       {}},
  };
  expect_findings_of(cases);
}

}  // namespace
}  // namespace kinlist
