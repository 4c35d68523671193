// kinlist --relation and --charts --relative-to as a user runs them: the
// real program in copies of the example family and of the families of
// tests/families.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_kinlist_with;
using testing::snapshot;
using testing::TempDir;

struct Case {
  const char* label;
  const char* family;  // a folder of the sources
  std::vector<std::string> arguments;
  int status;
  std::string out;
  std::string err;
  // Pages written into the copy beside those of the family: name, text.
  std::vector<std::pair<std::string, std::string>> written = {};
};

const Case cases[] = {
    {"names as the charts write them",
     "examples/family",
     {"--relation", "Anna Grietje de Vries", "Jacob Martens Visser"},
     0,
     "Jacob Martens Visser is the great-great-grandparent of Anna Grietje de Vries.\n"
     "  Common ancestor: Jacob Martens Visser (1811-1880)\n"
     "  The line down to Anna Grietje de Vries: Geesje Jacobs Visser (1841-1920), Klaas Willems "
     "Mulder (1868-1933), Grietje Klazes Mulder (1900-1985), Anna Grietje de Vries (1926-2011)\n"
     "Jacob Martens Visser is also the great-great-grandparent of Anna Grietje de Vries.\n"
     "  Common ancestor: Jacob Martens Visser (1811-1880)\n"
     "  The line down to Anna Grietje de Vries: Trijntje Jacobs Visser (1843-1918), Pieter "
     "Sjoerds de Vries (1871-1940), Jan Pieters de Vries (1898-1969), Anna Grietje de Vries "
     "(1926-2011)\n",
     ""},
    {"a page name and a name as the charts' index writes it",
     "examples/family",
     {"--relation", "1898-03-14_jan_de_vries.htm", "Vries, Anna Grietje de"},
     0,
     "Anna Grietje de Vries is the child of Jan Pieters de Vries.\n"
     "  Common ancestor: Jan Pieters de Vries (1898-1969)\n"
     "  The line down to Anna Grietje de Vries: Anna Grietje de Vries (1926-2011)\n"
     "Anna Grietje de Vries is also the second cousin once removed of Jan Pieters de Vries.\n"
     "  Common ancestors: Jacob Martens Visser (1811-1880) and Maaike Harmens Smit (1815-1889)\n"
     "  The line down to Jan Pieters de Vries: Trijntje Jacobs Visser (1843-1918), Pieter Sjoerds "
     "de Vries (1871-1940), Jan Pieters de Vries (1898-1969)\n"
     "  The line down to Anna Grietje de Vries: Geesje Jacobs Visser (1841-1920), Klaas Willems "
     "Mulder (1868-1933), Grietje Klazes Mulder (1900-1985), Anna Grietje de Vries (1926-2011)\n",
     ""},
    {"half-siblings, the line down to one of them being the other's own",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "Wybren Douwes Hoekstra", "Sietse Hendriks Bakker"},
     0,
     "Sietse Hendriks Bakker is the half-sibling of Wybren Douwes Hoekstra.\n"
     "  Common ancestor: Aaltje Wiersma (1805-1880)\n"
     "  The line down to Wybren Douwes Hoekstra: Wybren Douwes Hoekstra (1830-1888)\n"
     "  The line down to Sietse Hendriks Bakker: Sietse Hendriks Bakker (1835-1910)\n",
     ""},
    {"related by marriage only",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "1880-07-07_jan_bakker.htm", "Klaske Dijkstra"},
     0,
     "Klaske Dijkstra is the spouse of the grandparent's sibling of Jan Hendriks Bakker.\n"
     "  Married: Sietse Hendriks Bakker (1835-1910) and Klaske Dijkstra (1838-1915), 1860 in Ee\n"
     "  Common ancestor: Hendrik Sipkes Bakker (1801-1870)\n"
     "  The line down to Jan Hendriks Bakker: Jan Hendriks Bakker (1825-1890), Hendrik Jans "
     "Bakker (1850-1920), Jan Hendriks Bakker (1880-1962)\n"
     "  The line down to Sietse Hendriks Bakker: Sietse Hendriks Bakker (1835-1910)\n",
     ""},
    {"in the language asked for",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "1880-07-07_jan_bakker.htm", "Klaske Dijkstra",
      "--language=nl"},
     0,
     "Klaske Dijkstra is de echtgenoot van de oudoom of oudtante van Jan Hendriks Bakker.\n"
     "  Getrouwd: Sietse Hendriks Bakker (1835-1910) en Klaske Dijkstra (1838-1915), 1860 te Ee\n"
     "  Gemeenschappelijke voorouder: Hendrik Sipkes Bakker (1801-1870)\n"
     "  De lijn naar Jan Hendriks Bakker: Jan Hendriks Bakker (1825-1890), Hendrik Jans Bakker "
     "(1850-1920), Jan Hendriks Bakker (1880-1962)\n"
     "  De lijn naar Sietse Hendriks Bakker: Sietse Hendriks Bakker (1835-1910)\n",
     ""},
    {"not related",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "Marten Jacobs Visser", "Wybren Douwes Hoekstra"},
     1,
     "Wybren Douwes Hoekstra and Marten Jacobs Visser are not related, as far as the pages "
     "tell.\n",
     ""},
    {"a name of no one",
     "examples/family",
     {"--relation", "Anna de Vries", "Jan Pieters de Vries"},
     1,
     "",
     "kinlist: no one of these pages is \"Anna de Vries\"; give a person's page name, or their "
     "name as the charts write it (as \"Anna Grietje de Vries\" or \"Vries, Anna Grietje de\")\n"},
    {"a name of two people, each listed with their page",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "Jan Hendriks Bakker", "Antje Kok"},
     1,
     "",
     "kinlist: \"Jan Hendriks Bakker\" is 2 people of these pages; give the page of the one "
     "meant:\n"
     "  1825-01-15_jan_bakker.htm: Jan Hendriks Bakker (1825-1890)\n"
     "  1880-07-07_jan_bakker.htm: Jan Hendriks Bakker (1880-1962)\n"},
    {"one person by two names",
     "examples/family",
     {"--relation", "1926-08-19_anna_de_vries.htm", "Anna Grietje de Vries"},
     1,
     "",
     "kinlist: \"1926-08-19_anna_de_vries.htm\" and \"Anna Grietje de Vries\" are one person, "
     "Anna Grietje de Vries (1926-2011)\n"},
    {"what the people model left out of a page said",
     "tests/families/half_siblings",
     {"-C", "family", "--relation", "Wybren Douwes Hoekstra", "Sietse Hendriks Bakker"},
     1,
     "Sietse Hendriks Bakker is the half-sibling of Wybren Douwes Hoekstra.\n"
     "  Common ancestor: Aaltje Wiersma (1805-1880)\n"
     "  The line down to Wybren Douwes Hoekstra: Wybren Douwes Hoekstra (1830-1888)\n"
     "  The line down to Sietse Hendriks Bakker: Sietse Hendriks Bakker (1835-1910)\n",
     "kinlist: the title of the page \"1950_long.htm\" (line 1) is 5004 bytes long, more than "
     "the 4096 that kinlist holds of a name; only its first 4096 bytes go into the answer\n",
     {{"1950_long.htm",
       "<title>Jan " + std::string(5000, 'x') + "</title>\n<b>parents</b>\n<HR>\n"}}},
};

TEST(RelationTest, SaysWhatBIsToAAndWritesNothing) {
  for (const Case& test : cases) {
    TempDir dir;
    const bool in_folder = test.arguments.front() == "-C";
    const fs::path pages = in_folder ? dir / "family" : dir.path();
    fs::copy(testing::source_dir() / test.family, pages);
    for (const auto& [name, text] : test.written) testing::write_file(pages / name, text);
    const auto before = snapshot(pages);
    const auto result = run_kinlist_with(dir, test.arguments);
    EXPECT_EQ(result.status, test.status) << test.label;
    EXPECT_EQ(result.out, test.out) << test.label;
    EXPECT_EQ(result.err, test.err) << test.label;
    EXPECT_EQ(snapshot(pages), before) << test.label << ": nothing is written";
    EXPECT_EQ(testing::list_dir(pages).size(), before.size()) << test.label;
  }
}

// Anna and Bauke are first cousins by their fathers, and their mothers'
// lines meet five times more, each up to ancestors of their own: the
// family cousins_in_many_ways of people/relationship_test.cpp, a row a
// person with their father and mother.
const char* const cousins_in_many_ways[][3] = {
    {"Folkert", "Gerrit", "Hinke"},    {"Frans", "Gerrit", "Hinke"},
    {"Anna", "Folkert", "Maaike"},     {"Bauke", "Frans", "Marijke"},
    {"Maaike", "Pieter", "Pietje"},    {"Pieter", "Rients", "Romke"},
    {"Pietje", "Reinder", "Renske"},   {"Renske", "Vincent", "Voske"},
    {"Marijke", "Quirijn", "Quirina"}, {"Quirijn", "Sjoerd", "Sytske"},
    {"Sjoerd", "Teake", "Tjitske"},    {"Tjitske", "Wiebe", ""},
    {"Rients", "Klaas", "Lysbeth"},    {"Quirina", "Klaas", "Lysbeth"},
    {"Romke", "Keimpe", "Lolkje"},     {"Reinder", "Keimpe", "Lolkje"},
    {"Sytske", "Keimpe", "Lolkje"},    {"Vincent", "Kornelis", "Liesbeth"},
    {"Teake", "Kornelis", "Liesbeth"}, {"Voske", "Koen", "Leentje"},
    {"Wiebe", "Koen", "Leentje"},
};

std::string page_of(const std::string& name) {
  std::string page = "1900_" + name + ".htm";
  for (char& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return page;
}

// Writes the page of each person of `family`, those of the people at the
// top of it with no parents.
template <std::size_t rows>
void write_family(const fs::path& pages, const char* const (&family)[rows][3]) {
  std::vector<std::string> people;
  for (const auto& row : family) people.insert(people.end(), row, row + 3);
  std::sort(people.begin(), people.end());
  people.erase(std::unique(people.begin(), people.end()), people.end());
  for (const std::string& name : people) {
    if (name.empty()) continue;
    std::string text = "<HTML>\n<HEAD><TITLE>" + name + "</TITLE></HEAD>\n<BODY>\n<HR>\n";
    for (const auto& [child, father, mother] : family) {
      if (child != name) continue;
      text += "<b>parents</b>\n";
      for (const std::string_view parent : {father, mother}) {
        if (parent.empty()) continue;
        text += "<A HREF=\"" + page_of(std::string(parent)) + "\">";
        text += parent;
        text += "</A>\n<BR>\n";
      }
      text += "<HR>\n";
    }
    testing::write_file(pages / page_of(name), text + "</BODY>\n</HTML>\n");
  }
}

TEST(RelationTest, CountsTheFurtherWaysBeyondThoseItTells) {
  TempDir dir;
  write_family(dir.path(), cousins_in_many_ways);
  const auto relation = run_kinlist_with(dir, {"--relation", "Anna", "Bauke"});
  ASSERT_EQ(relation.status, 0) << relation.err;
  const std::vector<std::string> said = testing::lines_of(relation.out);
  std::vector<std::string> sentences;
  for (const std::string& line : said) {
    if (!line.starts_with("  ")) sentences.push_back(line);
  }
  const std::vector<std::string> expected = {
      "Bauke is the first cousin of Anna.",
      "Bauke is also the second cousin once removed of Anna.",
      "Bauke is also the third cousin of Anna.",
      "Bauke is also the 4th cousin of Anna.",
      "The pages show 2 more ways in which Bauke and Anna are related.",
  };
  EXPECT_EQ(sentences, expected) << relation.out;

  const auto charts =
      run_kinlist_with(dir, {"--charts", "--relative-to", page_of("Anna"), "--language=nl"});
  ASSERT_EQ(charts.status, 0) << charts.err;
  EXPECT_NE(read_file(dir / "kinlist-charts" / page_of("Bauke"))
                .find("<p class=\"kin\">De pagina's tonen nog 2 manieren waarop <span "
                      "class=\"name\">Bauke</span> en <a href=\"1900_anna.htm\">Anna</a> "
                      "verwant zijn.</p>\r\n</section>"),
            std::string::npos);
}

TEST(RelationTest, RelativeToPicksWhomTheChartsCountFrom) {
  TempDir dir;
  fs::copy(testing::source_dir() / "examples" / "family", dir.path());
  const auto from_jan =
      run_kinlist_with(dir, {"--charts", "--relative-to", "1898-03-14_jan_de_vries.htm"});
  ASSERT_EQ(from_jan.status, 0) << from_jan.err;
  const std::string anna = read_file(dir / "kinlist-charts" / "1926-08-19_anna_de_vries.htm");
  EXPECT_NE(anna.find("<p class=\"kin\"><span class=\"name\">Anna Grietje de Vries</span> is the "
                      "child of <a href=\"1898-03-14_jan_de_vries.htm\">Jan Pieters de Vries</a>."
                      "</p>"),
            std::string::npos);
  const std::string jan = read_file(dir / "kinlist-charts" / "1898-03-14_jan_de_vries.htm");
  EXPECT_NE(jan.find("The charts say how everyone is related to"), std::string::npos);

  // A page that is no person's writes no charts: the folder stays as it was.
  const auto charts = snapshot(dir / "kinlist-charts");
  const auto wedding =
      run_kinlist_with(dir, {"--charts", "--relative-to=1923-06-02_wedding_jan_and_grietje.htm"});
  EXPECT_EQ(wedding.status, 1);
  EXPECT_NE(wedding.err.find("kinlist: --relative-to 1923-06-02_wedding_jan_and_grietje.htm: no "
                             "person of these pages has this page, so the charts were not "
                             "written"),
            std::string::npos)
      << wedding.err;
  EXPECT_EQ(snapshot(dir / "kinlist-charts"), charts);
  EXPECT_EQ(read_file(dir / "index.htm"),
            read_file(testing::source_dir() / "tests" / "expected" / "family_index.htm"))
      << "the index is written all the same";
}

}  // namespace
}  // namespace kinlist
