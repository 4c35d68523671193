#include "check/people_check.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "pages/text_pieces.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::CheckCase;
using testing::expect_findings_of;
using testing::Files;
using testing::lines;
using testing::link;
using Kind = Finding::Kind;

// A page: line 1 "<HTML>", line 2 the title (none for an empty one), then
// the sections, each a heading line, its entries and a rule.
std::string page(const std::string& title, const std::vector<std::vector<std::string>>& sections) {
  std::vector<std::string> all = {"<HTML>", title.empty() ? "<P>" : "<TITLE>" + title + "</TITLE>"};
  for (const auto& section : sections) all.insert(all.end(), section.begin(), section.end());
  all.push_back("</HTML>");
  return lines(all);
}

// A section: its heading, an entry a line, the rule.
std::vector<std::string> section(const std::string& label,
                                 const std::vector<std::string>& entries) {
  std::vector<std::string> all = {"<b>" + label + "</b>"};
  for (const std::string& entry : entries) all.push_back(entry + "<BR>");
  all.push_back("<HR>");
  return all;
}

// The parents section as a page is meant to write it: each parent's line,
// then a line break of its own.
std::vector<std::string> parents(const std::vector<std::string>& entries) {
  std::vector<std::string> all = {"<b>parents</b>"};
  for (const std::string& entry : entries) all.insert(all.end(), {entry, "<BR>"});
  all.push_back("<HR>");
  return all;
}

// The pages, and the newest page, from which the chart starts.
Files with_root(Files pages) {
  pages["2000_root.htm"] = page("Root Bos", {parents({"Aaltje Bos", "Baukje Bos"})});
  return pages;
}

TEST(PeopleCheckTest, EachFaultIsNamedByFileAndLine) {
  const std::string blank_template =
      testing::read_file(testing::source_dir() / "examples" / "family" / "leeg.htm");
  const std::vector<CheckCase> cases = {
      {"a family whose pages agree",
       with_root(
           {{"1870_piet.htm", page("Piet Bos (1870-1940)",
                                   {parents({}), section("children", {link("1900_jan.htm")})})},
            {"1900_jan.htm",
             page("Jan Bos (1900-1970)", {parents({link("1870_piet.htm"), "Maria Kamp"})})}}),
       {}},

      // Names.
      {"a person's page named by its heading",
       with_root(
           {{"1900_jan.htm", lines({"<HTML>", "<H1>Jan Bos</H1>", "<b>parents</b>", "<HR>"})}}),
       {{"1900_jan.htm", 2, Kind::note,
         "this person's page has no <TITLE>, so kinlist names them \"Jan Bos\" after its first "
         "<H1> heading"}}},
      {"a person's page named after its file name",
       with_root({{"1900_jan_bos.htm", page("", {parents({"Piet"})})}}),
       {{"1900_jan_bos.htm", 0, Kind::warning,
         "this person's page has no <TITLE> and no <H1> heading, so kinlist names them \"jan "
         "bos\" after the file name; give the page a title with the name and the years of birth "
         "and death, such as \"<TITLE>jan bos (1898-1969)</TITLE>\""}}},
      {"a person's page named by the links to it",
       with_root(
           {{"1870_piet.htm", page("", {})},
            {"1900_jan.htm", page("Jan Bos", {parents({link("1870_piet.htm", "Piet Bos")})})}}),
       {{"1870_piet.htm", 0, Kind::warning,
         "names them \"Piet Bos\" after the links to it at 1900_jan.htm:4"}}},
      {"two pages of one name and years",
       with_root({{"1900_jan.htm", page("Jan Bos (1900-1970)", {parents({})})},
                  {"1900_jan_bos.htm", page("Jan  Bos (1900-1970)", {parents({})})}}),
       {{"1900_jan_bos.htm", 2, Kind::warning,
         "this page and 1900_jan.htm are of the same name and years, \"Jan Bos (1900-1970)\", so "
         "the family holds them twice; if they are one person, keep one page"}}},

      // The years.
      {"a parent younger than the child",
       with_root({{"1900_jan.htm", page("Jan Bos (1900-1970)", {parents({link("1910_piet.htm")})})},
                  {"1910_piet.htm", page("Piet Bos (1910-1980)", {parents({})})}}),
       {{"1900_jan.htm", 4, Kind::warning,
         "\"Piet Bos\", born 1910, is a parent of \"Jan Bos\", born 1900, and so younger than "
         "the child; one of the years, or the parent, is wrong"}}},
      {"a person who is their own ancestor",
       with_root({{"1900_jan.htm", page("Jan Bos", {parents({link("1930_kees.htm")})})},
                  {"1930_kees.htm", page("Kees Bos", {parents({link("1900_jan.htm")})})}}),
       {{"1900_jan.htm", 4, Kind::warning,
         "by the parent links, \"Jan Bos\" is their own ancestor: \"Jan Bos\" has the parent "
         "\"Kees Bos\", who has the parent \"Jan Bos\"; one of these links names the wrong page"}}},

      // Pages that disagree.
      // Kees's page states Klaas and Maria first; the finding points to
      // Jan's own.
      {"a child whose page names other parents",
       with_root({{"1850_klaas.htm", page("Klaas Bos", {parents({})})},
                  {"1895_kees.htm", page("Kees Bos", {parents({link("1850_klaas.htm"), "Maria"})})},
                  {"1870_piet.htm",
                   page("Piet Bos", {parents({}), section("children", {link("1900_jan.htm")})})},
                  {"1900_jan.htm", page("Jan Bos", {parents({link("1850_klaas.htm"), "Maria"})})}}),
       {{"1870_piet.htm", 6, Kind::warning,
         "this page lists \"Jan Bos\" as a child, but the child's own page names other parents "
         "(1900_jan.htm:4); correct this line or the parents on that page"}}},
      {"a parent whose children leave this one out",
       with_root({{"1870_piet.htm", page("Piet Bos", {parents({}), section("children", {"Kees"})})},
                  {"1900_jan.htm", page("Jan Bos", {parents({link("1870_piet.htm")})})}}),
       {{"1900_jan.htm", 4, Kind::warning,
         "the parent \"Piet Bos\" lists children on their own page (1870_piet.htm:6), but not "
         "this page; add this page to that list, or correct this parent"}}},
      {"a spouse whose page does not list the marriage",
       with_root(
           {{"1900_jan.htm",
             page("Jan Bos", {parents({}), section("married with", {link("1902_grietje.htm")})})},
            {"1902_grietje.htm", page("Grietje Mulder", {parents({})})}}),
       {{"1900_jan.htm", 6, Kind::warning,
         "\"Grietje Mulder\" is listed here as married with this person, but their own page "
         "(1902_grietje.htm) does not list the marriage; add it to that page's \"married with\" "
         "section, or correct this line"}}},
      {"three parents",
       with_root(
           {{"1900_jan.htm", page("Jan Bos", {parents({"Piet Bos", "Maria Kamp", "Kees Bos"})})}}),
       {{"1900_jan.htm", 8, Kind::warning,
         "the \"parents\" section names a third person here, \"Kees Bos\", and only the first "
         "two are taken as the parents"}}},

      {"a sex stated in two ways",
       with_root({{"1900_jan.htm", lines({"<HTML>", "<TITLE>Jan Bos</TITLE>",
                                          "born 1900 at Ee, son of Piet<BR>", "<b>parents</b>",
                                          "<HR>", "<b>married with</b>", "Anna Kamp<BR>", "<HR>"})},
                  {"1902_anna.htm",
                   page("Anna Kamp",
                        {parents({}), section("married with", {link("1900_jan.htm", "Jan Bos") +
                                                               ", widow of Piet Kamp"})})}}),
       {{"1900_jan.htm", 3, Kind::warning,
         "the words of this line say that \"Jan Bos\" is a man, and those at 1902_anna.htm:6 that "
         "they are a woman, so kinlist gives them no sex and the GEDCOM file no SEX; correct the "
         "words of the line that is wrong"}}},

      // What the model leaves open.
      {"a child whose parent lists two marriages without saying of which",
       with_root(
           {{"1900_jan.htm",
             page("Jan Bos", {parents({}), section("married with", {"Anna Kamp", "Trijn Post"}),
                              section("children", {"Kees Bos"})})}}),
       {{"1900_jan.htm", 10, Kind::note,
         "the child \"Kees Bos\" is placed with this page's person alone: the page lists no "
         "marriage, or several without saying of which the child is, and no page of the other "
         "parent lists the child; if the child is of a marriage, write a line such as \"from the "
         "first marriage:\" above it, or list the child on the other parent's page too"}}},
      {"a couple that no page gives a sex",
       with_root({{"1900_jan.htm", page("Jan Bos", {parents({"Piet Bos", "Maria Kamp"})})}}),
       {{"1900_jan.htm", 4, Kind::note,
         "\"Piet Bos\" and \"Maria Kamp\" are written as husband and wife in the pages' order "
         "alone, as no page says the sex of either in words; if the order is wrong, say it in "
         "words on a page, such as \"son of\" or \"daughter of\" in the line of the birth, or "
         "\"his wife\" in the \"married with\" entry"},
        {"2000_root.htm", 4, Kind::note, "are written as husband and wife in the pages' order"}}},
      {"two namesakes on one page",
       with_root(
           {{"1808_douwe.htm",
             page("Douwe Bos", {parents({}), section("children", {"Wiebe, born 1842, died 1843",
                                                                  "Wiebe, born 1844"})})}}),
       {{"1808_douwe.htm", 6, Kind::note,
         "\"Wiebe\" here and the one at 1808_douwe.htm:7 stand in one family, and kinlist "
         "keeps them as two people"}}},
      {"a namesake with a page of their own",
       with_root({{"1808_douwe.htm",
                   page("Douwe Bos",
                        {parents({}), section("children", {"Wiebe, born 1842, died 1843",
                                                           link("1844_wiebe.htm", "Wiebe")})})},
                  {"1844_wiebe.htm",
                   page("Wiebe Bos (1844-1900)", {parents({link("1808_douwe.htm")})})}}),
       {{"1808_douwe.htm", 6, Kind::note,
         "here and the one at 1844_wiebe.htm stand in one family"}}},
      {"a blank template among the pages",
       with_root({{"1950_new.htm", blank_template}}),
       {{"1950_new.htm", 10, Kind::note,
         "this page is a blank template (its \"parents\" section links only \".htm\" and its "
         "title names no one), so it gives no person; fill it in, or keep the template under a "
         "name that holds \"leeg.htm\", which is no page"},
        {"1950_new.htm", 11, Kind::warning, "too short to name a page"},
        {"1950_new.htm", 13, Kind::warning, "too short to name a page"}}},
      {"a married name read beside the birth name, in a title and in an entry",
       with_root({{"1873_hendrikje.htm",
                   page("Hendrikje de Vries, geb. Bos (1873-1951)",
                        {parents({}), section("children", {"Anna Kamp, née de Vries"})})}}),
       {{"1873_hendrikje.htm", 2, Kind::note,
         "\"Hendrikje de Vries, geb. Bos\" is read as the birth name \"Hendrikje Bos\", with the "
         "married name \"Hendrikje de Vries\", by the word \"geb.\"; if that is not meant, write "
         "the name without it"},
        {"1873_hendrikje.htm", 6, Kind::note,
         "\"Anna Kamp, née de Vries\" is read as the birth name \"Anna de Vries\""}}},
      {"a line that introduces children",
       with_root({{"1873_hendrikje.htm",
                   page("Hendrikje Bos",
                        {parents({}), section("children", {"aus der 1. Ehe:", "Anna"})})}}),
       {{"1873_hendrikje.htm", 6, Kind::note,
         "\"aus der 1. Ehe:\" ends with a colon, so it is read as a line that introduces the "
         "children after it, and names no one; if it names a child, end it otherwise"}}},
      // What the bounds of the people model leave out.
      {"a title longer than a name is held",
       with_root({{"1900_jan.htm", page("Jan " + std::string(5000, 'y'), {parents({})})}}),
       {{"1900_jan.htm", 2, Kind::warning,
         "this title is 5004 bytes long, more than the 4096 that kinlist holds of a name: only "
         "its first 4096 bytes go into the charts and the GEDCOM file; shorten it"}}},
      {"more namesakes on one page than are matched with others",
       with_root({{"1900_jan.htm",
                   page("Jan Bos", {parents({}),
                                    section("children", std::vector<std::string>(17, "Wiebe"))})}}),
       {{"1900_jan.htm", 6, Kind::warning,
         "this page names more than 16 people of one name in one family, from this line on: "
         "kinlist keeps these 17 apart and does not match them with people of that name on "
         "other pages"}}},
      {"a patronymic of a parent, and a name of two words that ends like one in a family of "
       "patronymics",
       with_root({{"1808_douwe.htm",
                   page("Douwe Wiebes (1808-1870)", {parents({"Wiebe Douwes", "Aukje"})})}}),
       {{"1808_douwe.htm", 2, Kind::note,
         "\"Douwe Wiebes\" is read as given names without a surname, as \"Wiebes\" is a "
         "patronymic of the parent \"Wiebe Douwes\" (1808_douwe.htm:4); if it is a surname, "
         "write it in capitals"},
        {"1808_douwe.htm", 4, Kind::note,
         "\"Wiebe Douwes\" is read as given names without a surname: \"Douwes\" ends like a "
         "patronymic, the pages do not name both of this person's parents, and other names of this "
         "family are patronymics, such as \"Douwe Wiebes\" (1808_douwe.htm:2)"}}},
      {"a surname that ends like a patronymic, in a family without patronymics",
       with_root({{"1834_rosalie.htm", page("Rosalie Delcroix", {parents({})})}}),
       {{"1834_rosalie.htm", 2, Kind::note,
         "\"Rosalie Delcroix\" is read with the surname \"Delcroix\", though it ends like a "
         "patronymic, as it holds the given name of no parent that the pages name, and no other "
         "name of this family is a patronymic; if it is one, name the parent whose given name it "
         "holds"}}},
      {"a place read after the words before it",
       with_root({{"1850_jan.htm", lines({"<HTML>", "<TITLE>Jan Bos</TITLE>",
                                          "gedoopt 9 mei 1850 in de Sint-Hermeskerk te Ronse<BR>",
                                          "<b>parents</b>", "<HR>", "</HTML>"})}}),
       {{"1850_jan.htm", 3, Kind::note,
         "the place of the baptism of \"Jan Bos\" is read as \"Ronse\", with \"de "
         "Sint-Hermeskerk\" as its note, from words before the place; if that is not meant, "
         "write the place right after a word such as \"in\", \"at\" or \"te\""}}},
      {"the labels of the settings file in the advice",
       with_root(
           {{"kinlist.txt", lines({"", "", "regels info", "parents", "getrouwd met"})},
            {"1900_jan.htm",
             page("Jan Bos", {parents({}), section("getrouwd met", {link("1902_grietje.htm")})})},
            {"1902_grietje.htm", page("Grietje Mulder", {parents({})})}}),
       {{"1900_jan.htm", 6, Kind::warning, "add it to that page's \"getrouwd met\" section"}}},
  };
  expect_findings_of(cases);
}

// Putting right what a finding names makes it go away.
TEST(PeopleCheckTest, TheFixesNamedWork) {
  const std::vector<CheckCase> cases = {
      {"the page given a title",
       with_root({{"1900_jan_bos.htm", page("Jan Bos (1900-1970)", {parents({"Piet"})})}}),
       {}},
      {"the surname written in capitals",
       with_root({{"1808_douwe.htm", page("Douwe WIEBES", {parents({"Wiebe"})})}}),
       {}},
      {"two pages of one name told apart by their years",
       with_root({{"1900_jan.htm", page("Jan Bos (1900-1970)", {parents({})})},
                  {"1930_jan.htm", page("Jan Bos (1930-1990)", {parents({})})}}),
       {}},
      {"the parent's years corrected",
       with_root({{"1900_jan.htm", page("Jan Bos (1900-1970)", {parents({link("1870_piet.htm")})})},
                  {"1870_piet.htm", page("Piet Bos (1870-1940)", {parents({})})}}),
       {}},
      {"the child added to the parent's list",
       with_root(
           {{"1870_piet.htm",
             page("Piet Bos", {parents({}), section("children", {"Kees", link("1900_jan.htm")})})},
            {"1900_jan.htm", page("Jan Bos", {parents({link("1870_piet.htm")})})}}),
       {}},
      {"the sex stated in one way",
       with_root({{"1900_jan.htm", lines({"<HTML>", "<TITLE>Jan Bos</TITLE>",
                                          "born 1900 at Ee, son of Piet<BR>", "<b>parents</b>",
                                          "<HR>", "<b>married with</b>", "Anna Kamp<BR>", "<HR>"})},
                  {"1902_anna.htm",
                   page("Anna Kamp",
                        {parents({}), section("married with", {link("1900_jan.htm", "Jan Bos") +
                                                               ", widower of Trijn Post"})})}}),
       {}},
      {"the marriage listed on both pages",
       with_root(
           {{"1900_jan.htm",
             page("Jan Bos", {parents({}), section("married with", {link("1902_grietje.htm")})})},
            {"1902_grietje.htm",
             page("Grietje Mulder",
                  {parents({}), section("married with", {link("1900_jan.htm")})})}}),
       {}},
  };
  expect_findings_of(cases);
}

// The notes of a child placed with one parent and of a couple's roles by
// order, which the other fixtures pass over, go once their cause does: the
// marriage of the children said, a sex said in words.
TEST(PeopleCheckTest, TheNotesOfTheFamilyGoWithTheirCause) {
  struct Case {
    const char* label;
    Files files;
    const char* note;
    bool given;
  };
  const std::string one_parent = " is placed with this page's person alone";
  const std::string by_order = " are written as husband and wife in the pages' order";
  auto jan = [](const std::vector<std::string>& children) {
    return Files{
        {"1900_jan.htm",
         page("Jan Bos", {parents({}), section("married with", {"Anna Kamp", "Trijn Post"}),
                          section("children", children)})}};
  };
  const std::vector<Case> cases = {
      {"two marriages, a child of neither said", jan({"Kees Bos"}), one_parent.c_str(), true},
      {"the child's marriage said", jan({"from the second marriage:", "Kees Bos"}),
       one_parent.c_str(), false},
      {"a couple of no sex", jan({}), by_order.c_str(), true},
      {"a wife said in words",
       {{"1900_jan.htm",
         page("Jan Bos", {parents({}), section("married with", {"Anna Kamp, his wife"})})}},
       by_order.c_str(),
       false},
  };
  for (const Case& test : cases) {
    bool given = false;
    for (const Finding& finding : testing::check_files(test.files).findings) {
      given = given || (finding.kind == Kind::note && holds(finding.text, test.note));
    }
    EXPECT_EQ(given, test.given) << test.label;
  }
}

}  // namespace
}  // namespace kinlist
