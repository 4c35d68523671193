#include "people/family_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family_summary.h"

namespace kinlist {
namespace {

using testing::family_summary;

// An entry of a section on that line, each link written "[text](file)".
PageEntry entry(Section section, std::int32_t line, std::string_view marked) {
  PageEntry made;
  made.section = section;
  made.line = line;
  while (!marked.empty()) {
    const std::size_t open = marked.find('[');
    const std::size_t middle = marked.find("](", open);
    const std::size_t close = marked.find(')', middle);
    if (open == std::string_view::npos || middle == std::string_view::npos ||
        close == std::string_view::npos) {
      made.text += marked;
      break;
    }
    made.text += marked.substr(0, open);
    const std::size_t begin = made.text.size();
    made.text += marked.substr(open + 1, middle - open - 1);
    made.links.push_back(
        {std::string(marked.substr(middle + 2, close - middle - 2)), begin, made.text.size()});
    marked.remove_prefix(close + 1);
  }
  return made;
}
PageEntry parent(std::int32_t line, std::string_view marked) {
  return entry(Section::parents, line, marked);
}
PageEntry spouse(std::int32_t line, std::string_view marked) {
  return entry(Section::married, line, marked);
}
PageEntry child(std::int32_t line, std::string_view marked) {
  return entry(Section::children, line, marked);
}

// What a page's reader gives of a page, in short: its title and heading
// stand on line 1 where given.
struct Page {
  std::string name{};
  std::string title{};
  std::string heading{};
  std::int32_t parents_line = 0;
  std::int32_t married_line = 0;
  std::int32_t children_line = 0;
  bool blank_parent_link = false;
  std::vector<PageEntry> entries{};
  std::vector<std::string> linked_files{};
};

std::vector<PageReading> readings_of(const std::vector<Page>& pages) {
  std::vector<PageReading> readings;
  for (const Page& page : pages) {
    PageReading reading;
    reading.page = page.name;
    reading.title = page.title;
    reading.title_line = page.title.empty() ? 0 : 1;
    reading.heading = page.heading;
    reading.heading_line = page.heading.empty() ? 0 : 1;
    reading.parents_line = page.parents_line;
    reading.married_line = page.married_line;
    reading.children_line = page.children_line;
    reading.blank_parent_link = page.blank_parent_link;
    reading.entries = page.entries;
    reading.linked_files = page.linked_files;
    readings.push_back(std::move(reading));
  }
  return readings;
}

struct Case {
  const char* label;
  std::vector<Page> pages;
  std::vector<std::string> expected;
};

TEST(FamilyBuilderTest, PeopleNamesAndRelationsOfSmallFamilies) {
  const std::vector<Case> cases = {
      {"a person's page with two parents, one of them without a page",
       {{.name = "1898_jan.htm",
         .title = "Jan Pieters de Vries (1898-1969)",
         .parents_line = 2,
         .entries = {parent(3, "[Pieter](1871_pieter.htm)"),
                     parent(5, "Hendrikje Bos, no page known")}},
        {.name = "1871_pieter.htm", .title = "Pieter Sjoerds de Vries (1871-1940)"}},
       {"person Pieter Sjoerds de Vries [1871_pieter.htm] 1871-1940",
        "person Jan Pieters de Vries [1898_jan.htm] 1898-1969", "person Hendrikje Bos",
        "couple Pieter Sjoerds de Vries + Hendrikje Bos: Jan Pieters de Vries"}},
      {"a wedding on the line after the spouse, and the event page with the people it links",
       {{.name = "1871_pieter.htm",
         .title = "Pieter",
         .parents_line = 2,
         .entries = {spouse(5, "[Hendrikje Bos](1873_hendrikje.htm), 24 April 1897 at Dokkum"),
                     spouse(6, "([the wedding](1897_wedding.htm))")}},
        {.name = "1873_hendrikje.htm", .title = "Hendrikje"},
        {.name = "1897_wedding.htm",
         .title = "Wedding",
         .linked_files = {"1871_pieter.htm", "1873_hendrikje.htm"}}},
       {"person Pieter [1871_pieter.htm]", "person Hendrikje [1873_hendrikje.htm]",
        "couple Pieter + Hendrikje married (1897_wedding.htm)",
        "event 1897_wedding.htm: Pieter Hendrikje",
        "doubt spouse not listing marriage at 1871_pieter.htm:5"}},
      {"lines that name no one: not found yet, father, mother, N.N. and ?",
       {{.name = "1845_gerrit.htm",
         .title = "Gerrit",
         .parents_line = 2,
         .entries = {parent(3, "father"), parent(4, "N.N."),
                     spouse(7, "not found yet; the mother of his daughter Hendrikje is not known"),
                     child(10, "?"), child(11, "mother")}}},
       {"person Gerrit [1845_gerrit.htm]"}},
      {"the same person without a page on two pages: one, where the family ties agree",
       {{.name = "1779_wiebe.htm",
         .title = "Wiebe",
         .parents_line = 2,
         .entries = {spouse(5, "Sytske Jans, about 1805"),
                     child(8, "[Douwe](1808_douwe.htm), 1808")}},
        {.name = "1808_douwe.htm",
         .title = "Douwe",
         .parents_line = 2,
         .entries = {parent(3, "[Wiebe](1779_wiebe.htm)"),
                     parent(5, "Sytske Jans, no page known")}}},
       {"person Wiebe [1779_wiebe.htm]", "person Sytske Jans", "person Douwe [1808_douwe.htm]",
        "couple Wiebe + Sytske Jans married: Douwe",
        "doubt surname like patronymic at 1779_wiebe.htm:5"}},
      {"namesakes of other families stay apart without a doubt",
       {{.name = "1779_wiebe.htm",
         .title = "Wiebe",
         .parents_line = 2,
         .entries = {parent(3, "Jan Bos")}},
        {.name = "1780_geert.htm",
         .title = "Geert",
         .parents_line = 2,
         .entries = {parent(3, "Jan Bos")}}},
       {"person Wiebe [1779_wiebe.htm]", "person Jan Bos", "person Geert [1780_geert.htm]",
        "person Jan Bos", "couple Jan Bos: Wiebe", "couple Jan Bos: Geert"}},
      {"two children of one name on one page stay two, and a third that could be either is merged "
       "with none",
       {{.name = "1808_douwe.htm",
         .title = "Douwe",
         .parents_line = 2,
         .entries = {spouse(5, "[Antje](1811_antje.htm)"), child(8, "Wiebe, born 1842, died 1843"),
                     child(9, "Wiebe, born 1846")}},
        {.name = "1811_antje.htm",
         .title = "Antje",
         .entries = {spouse(3, "[Douwe](1808_douwe.htm)"), child(6, "Wiebe")}}},
       {"person Douwe [1808_douwe.htm]", "person Wiebe 1842-1843", "person Wiebe 1846-",
        "person Antje [1811_antje.htm]", "person Wiebe",
        "couple Douwe + Antje married: Wiebe Wiebe Wiebe",
        "doubt namesakes kept apart at 1808_douwe.htm:8",
        "doubt namesakes kept apart at 1811_antje.htm:6"}},
      {"a name from the heading, from the entries, from the file name",
       {{.name = "1900_a.htm", .heading = "Klaas Mulder", .parents_line = 2},
        {.name = "1900_b.htm",
         .parents_line = 1,
         .entries = {child(4, "[Grietje Klazes Mulder](1930_c.htm)")}},
        {.name = "1930_c.htm"},
        {.name = "1931-02-03_aaltje_bakker.htm", .parents_line = 1}},
       {"person Klaas Mulder [1900_a.htm]", "person b [1900_b.htm]",
        "person Grietje Klazes Mulder [1930_c.htm]",
        "person aaltje bakker [1931-02-03_aaltje_bakker.htm]", "couple b: Grietje Klazes Mulder",
        "doubt child with one parent at 1900_b.htm:4"}},
      {"a blank template gives no person",
       {{.name = "1950_new.htm",
         .title = "NAME",
         .parents_line = 2,
         .blank_parent_link = true,
         .entries = {parent(3, "[father](.htm)"), parent(5, "[mother](.htm)")}}},
       {"doubt blank template at 1950_new.htm:2"}},
      {"a child listed by a parent whose page names other parents",
       {{.name = "1898_jan.htm",
         .title = "Jan",
         .parents_line = 2,
         .entries = {child(5, "[Anna](1926_anna.htm)")}},
        {.name = "1899_kees.htm",
         .title = "Kees",
         .parents_line = 2,
         .entries = {child(5, "Piet")}},
        {.name = "1926_anna.htm",
         .title = "Anna",
         .parents_line = 2,
         .entries = {parent(3, "[Kees](1899_kees.htm)")}}},
       {"person Jan [1898_jan.htm]", "person Kees [1899_kees.htm]", "person Piet",
        "person Anna [1926_anna.htm]", "couple Jan: Anna", "couple Kees: Piet Anna",
        "doubt child with other parents at 1898_jan.htm:5",
        "doubt child with one parent at 1899_kees.htm:5",
        "doubt parent not listing child at 1926_anna.htm:3"}},
      {"a third and a fourth parent, with a page or without, are noted and are no parents",
       {{.name = "1870_c.htm", .title = "C"},
        {.name = "1900_x.htm",
         .title = "X",
         .parents_line = 2,
         .entries = {parent(3, "A Bos"), parent(4, "B Bos"), parent(5, "[C](1870_c.htm)"),
                     parent(6, "D Kamp"), parent(7, "father")}}},
       {"person C [1870_c.htm]", "person X [1900_x.htm]", "person A Bos", "person B Bos",
        "couple A Bos + B Bos: X", "doubt more than two parents at 1900_x.htm:5",
        "doubt more than two parents at 1900_x.htm:6"}},
      {"people without a page who link the same missing page are one, whatever their names, with "
       "those they stand for",
       {{.name = "1900_k.htm",
         .title = "K",
         .parents_line = 2,
         .entries = {parent(3, "[Piet](missing.htm)")}},
        {.name = "1901_jan.htm",
         .title = "Jan",
         .parents_line = 2,
         .entries = {parent(3, "[Pieter](missing.htm)"), parent(4, "[Grietje](1903_g.htm)")}},
        {.name = "1902_klaas.htm",
         .title = "Klaas",
         .parents_line = 2,
         .entries = {parent(3, "Pieter"), parent(4, "[Grietje](1903_g.htm)")}},
        {.name = "1903_g.htm", .title = "Grietje"}},
       {"person K [1900_k.htm]", "person Piet", "person Jan [1901_jan.htm]",
        "person Klaas [1902_klaas.htm]", "person Grietje [1903_g.htm]", "couple Piet: K",
        "couple Piet + Grietje: Jan Klaas"}},
      {"a missing page that a namesake of a person's page links joins no one to that person",
       {{.name = "1850_d.htm",
         .title = "D",
         .parents_line = 2,
         .entries = {child(5, "[Jan](1900_jan.htm)"), child(6, "[Jan](missing.htm)")}},
        {.name = "1900_jan.htm",
         .title = "Jan",
         .parents_line = 2,
         .entries = {parent(3, "[Piet](missing.htm)")}}},
       {"person D [1850_d.htm]", "person Jan [1900_jan.htm]", "person Piet", "couple D: Jan",
        "couple Piet: Jan", "doubt child with other parents at 1850_d.htm:5",
        "doubt child with other parents at 1850_d.htm:6"}},
      {"a child without a page whom both parents' pages name is one child of their couple, not "
       "also of the parent of two marriages alone",
       {{.name = "1790_jb.htm",
         .title = "Jan-Baptist",
         .parents_line = 2,
         .entries = {spouse(5, "[Amelie](1795_amelie.htm), 1818"),
                     spouse(6, "[Catharina](1800_catharina.htm), 1827"),
                     child(8, "Sophie, born 1819")}},
        {.name = "1795_amelie.htm",
         .title = "Amelie",
         .parents_line = 2,
         .entries = {spouse(5, "[Jan-Baptist](1790_jb.htm), 1818"),
                     child(7, "Sophie, born 10 May 1819 at Ronse")}},
        {.name = "1800_catharina.htm",
         .title = "Catharina",
         .parents_line = 2,
         .entries = {spouse(5, "[Jan-Baptist](1790_jb.htm), 1827")}}},
       {"person Jan-Baptist [1790_jb.htm]", "person Sophie 1819-",
        "person Amelie [1795_amelie.htm]", "person Catharina [1800_catharina.htm]",
        "couple Jan-Baptist + Amelie married: Sophie", "couple Jan-Baptist + Catharina married"}},
      {"lines that introduce the children of a marriage give them to it, by the number of the "
       "married entry (one that names no one counted); one beyond them to the parent alone",
       {{.name = "1790_john.htm",
         .title = "John",
         .parents_line = 2,
         .entries = {spouse(5, "N.N., 1812"), spouse(6, "Ann Roberts, 1814"),
                     spouse(7, "Catherine Williams, 1827"), child(9, "from the second marriage:"),
                     child(10, "Ann Jones, born 1818"), child(11, "Aus der 3. Ehe:"),
                     child(12, "Margaret Jones"), child(13, "Du premier lit :"),
                     child(14, "Hugh Jones")}}},
       {"person John [1790_john.htm]", "person Ann Roberts", "person Catherine Williams",
        "person Ann Jones 1818-", "person Margaret Jones", "person Hugh Jones",
        "couple John + Ann Roberts married: Ann Jones",
        "couple John + Catherine Williams married: Margaret Jones", "couple John: Hugh Jones",
        "doubt introducing line at 1790_john.htm:9", "doubt introducing line at 1790_john.htm:11",
        "doubt introducing line at 1790_john.htm:13",
        "doubt child with one parent at 1790_john.htm:14",
        "doubt surname like patronymic at 1790_john.htm:6",
        "doubt surname like patronymic at 1790_john.htm:7",
        "doubt surname like patronymic at 1790_john.htm:10",
        "doubt surname like patronymic at 1790_john.htm:12",
        "doubt surname like patronymic at 1790_john.htm:14"}},
      {"a number, a parent's label and a line that introduces children name no one",
       {{.name = "1765_adam.htm",
         .title = "Johann Adam",
         .parents_line = 2,
         .entries = {parent(3, "Vater: Johann Nikolaus Schäfer, Ackermann in Ober-Olm"),
                     parent(4, "Mutter: unbekannt"),
                     spouse(6, "1. [Maria Barbara Hess](1768_maria.htm), vor 1790"),
                     child(9, "aus der 1. Ehe:"), child(10, "1. Barbara, geb. 12.6.1790"),
                     child(11, "2) [Johann Georg](1792_georg.htm)")}},
        {.name = "1768_maria.htm",
         .title = "Maria Barbara Hess",
         .married_line = 2,
         .entries = {spouse(3, "[Johann Adam](1765_adam.htm)")}},
        {.name = "1792_georg.htm",
         .title = "Johann Georg",
         .parents_line = 2,
         .entries = {parent(3, "vader: [Johann Adam](1765_adam.htm)"),
                     parent(4, "moeder: [Maria Barbara Hess](1768_maria.htm)")}}},
       {"person Johann Adam [1765_adam.htm] (m)", "person Johann Nikolaus Schäfer (m)",
        "person Barbara 1790-", "person Maria Barbara Hess [1768_maria.htm] (f)",
        "person Johann Georg [1792_georg.htm]", "couple Johann Nikolaus Schäfer: Johann Adam",
        "couple Johann Adam + Maria Barbara Hess married: Barbara Johann Georg",
        "doubt introducing line at 1765_adam.htm:9",
        "doubt surname like patronymic at 1768_maria.htm:1"}},
      {"a blank template told by its content whatever its name, and placeholders of each language",
       {{.name = "1770_christian.htm",
         .title = "Christian Weber",
         .parents_line = 3,
         .blank_parent_link = true,
         .entries = {parent(4, "[Vater](.htm)"), parent(6, "[Mutter](.htm)"), child(9, "Inconnu"),
                     child(10, "mère : N.N."), child(11, "unbekannt")}},
        {.name = "leer.htm",
         .title = "Vorname Nachname",
         .parents_line = 3,
         .blank_parent_link = true,
         .entries = {parent(4, "[Vater](.htm)"), parent(6, "[Mutter](.htm)")}},
        {.name = "modele.htm",
         .title = "Prénom NOM",
         .heading = "Prénom NOM",
         .parents_line = 3,
         .blank_parent_link = true,
         .entries = {parent(4, "père : [père](.htm)"), parent(5, "mère : [mère](.htm)")}}},
       {"person Christian Weber [1770_christian.htm]", "doubt blank template at leer.htm:3",
        "doubt blank template at modele.htm:3"}},
      {"a page is a person's by its own sections; a wedding's page and a farm's with years are not",
       {{.name = "1683_folkert.htm",
         .title = "Folkert Zijlstra",
         .married_line = 3,
         .entries = {spouse(4, "Froukje Bosma, 1718 at Paesens")}},
        {.name = "1790_tyddyn_du.htm",
         .title = "Tyddyn Du (1790-1866)",
         .linked_files = {"1815_thomas.htm"}},
        {.name = "1815_thomas.htm",
         .title = "Thomas Jones",
         .parents_line = 2,
         .entries = {spouse(5,
                            "[Mary Ann](1818_mary.htm), 1840 ([the wedding](1840_wedding.htm))")}},
        {.name = "1818_mary.htm", .title = "Mary Ann", .parents_line = 2},
        {.name = "1840_wedding.htm",
         .title = "Wedding of Thomas and Mary Ann",
         .married_line = 3,
         .entries = {spouse(4, "[Mary Ann](1818_mary.htm)")},
         .linked_files = {"1815_thomas.htm", "1818_mary.htm"}}},
       {"person Folkert Zijlstra [1683_folkert.htm]", "person Froukje Bosma",
        "person Thomas Jones [1815_thomas.htm]", "person Mary Ann [1818_mary.htm]",
        "couple Folkert Zijlstra + Froukje Bosma married",
        "couple Thomas Jones + Mary Ann married (1840_wedding.htm)",
        "event 1790_tyddyn_du.htm: Thomas Jones", "event 1840_wedding.htm: Thomas Jones Mary Ann",
        "doubt spouse not listing marriage at 1815_thomas.htm:5",
        "doubt surname like patronymic at 1815_thomas.htm:1"}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(family_summary(build_family(readings_of(test.pages))), test.expected) << test.label;
  }
}

// A person without a page named on several pages has the fullest date of
// each event that any of them gives, and the place where the fuller one
// gives none.
TEST(FamilyBuilderTest, APersonNamedOnTwoPagesHasTheFullestDate) {
  const Family family = build_family(
      readings_of({{.name = "1790_jb.htm",
                    .title = "Jan-Baptist",
                    .parents_line = 2,
                    .entries = {spouse(5, "[Amelie](1795_amelie.htm)"),
                                child(7, "Sophie, born 1819 at Ronse, died 14 March 1890")}},
                   {.name = "1795_amelie.htm",
                    .title = "Amelie",
                    .parents_line = 2,
                    .entries = {spouse(5, "[Jan-Baptist](1790_jb.htm)"),
                                child(7, "Sophie, born 10 May 1819, died 1890 at Gent")}}}));
  const auto sophie =
      std::find_if(family.people.begin(), family.people.end(),
                   [](const Person& person) { return person.name.whole == "Sophie"; });
  ASSERT_NE(sophie, family.people.end());
  ASSERT_TRUE(sophie->birth && sophie->birth->date);
  EXPECT_EQ(sophie->birth->date->point, (DatePoint{1819, 5, 10}));
  EXPECT_EQ(sophie->birth->place, "Ronse");
  EXPECT_EQ(sophie->birth->from, (PagePlace{"1795_amelie.htm", 7}));
  ASSERT_TRUE(sophie->death && sophie->death->date);
  EXPECT_EQ(sophie->death->date->point, (DatePoint{1890, 3, 14}));
  EXPECT_EQ(sophie->death->place, "Gent");
}

// Names are split once the couples give each person's parents: a
// patronymic holds a parent's given name, and where the parents are not
// known, the family's other names decide a name of two words.
TEST(FamilyBuilderTest, NamesSplitByWhatTheFamilySaysOfTheirParents) {
  const std::vector<Case> cases = {
      {"a child listed by a parent has the parent's partner as a parent too",
       {{.name = "1868_klaas.htm",
         .title = "Klaas Willems Mulder",
         .parents_line = 2,
         .entries = {spouse(5, "Aaltje Bakker"), child(8, "Trijntje Klazes, 1890"),
                     child(9, "Willem Aaltjes, 1892")}},
        {.name = "1870_sytske.htm", .title = "Sytske Jans", .parents_line = 2}},
       {"Klaas Willems Mulder: Klaas Willems / Mulder", "Aaltje Bakker: Aaltje / Bakker",
        "Trijntje Klazes: Trijntje Klazes / ", "Willem Aaltjes: Willem Aaltjes / ",
        "Sytske Jans: Sytske Jans / ", "doubt patronymic by family at 1870_sytske.htm:1",
        "doubt patronymic of parent at 1868_klaas.htm:8",
        "doubt patronymic of parent at 1868_klaas.htm:9"}},
      {"a family without patronymics: a parent's surname, and a surname that ends like one",
       {{.name = "1830_peter.htm",
         .title = "Peter Johnson (1830-1888)",
         .parents_line = 2,
         .entries = {parent(3, "John Johnson"), parent(4, "Hannah")}},
        {.name = "1834_rosalie.htm", .title = "Rosalie Delcroix", .parents_line = 2}},
       {"Peter Johnson: Peter / Johnson", "John Johnson: John / Johnson", "Hannah: Hannah / ",
        "Rosalie Delcroix: Rosalie / Delcroix",
        "doubt surname like patronymic at 1834_rosalie.htm:1",
        "doubt surname like patronymic at 1830_peter.htm:3"}},
  };
  for (const Case& test : cases) {
    const Family family = build_family(readings_of(test.pages));
    std::vector<std::string> names;
    for (const Person& person : family.people)
      names.push_back(person.name.whole + ": " + person.name.given + " / " + person.name.surname);
    for (const std::string& line : family_summary(family)) {
      if (line.starts_with("doubt")) names.push_back(line);
    }
    EXPECT_EQ(names, test.expected) << test.label;
  }
}

// A name with a birth surname after "née", "geb." or "born" is the birth
// name, with the married name beside it, in a title as in an entry; the
// reading is noted.
TEST(FamilyBuilderTest, AMarriedNameStandsBesideTheBirthName) {
  const Family family = build_family(readings_of(
      {{.name = "1818_mary.htm",
        .title = "Mary Ann Jones, née Clarke (1818-1889)",
        .parents_line = 2,
        .entries = {child(5, "Rebecca Miller, geb. Kline, 1820"), child(6, "Ann, 1822")}}}));
  std::vector<std::string> names;
  for (const Person& person : family.people) {
    names.push_back(person.name.given + " /" + person.name.surname + "/" +
                    (person.married_name ? ", married " + person.married_name->given + " /" +
                                               person.married_name->surname + "/"
                                         : ""));
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Mary Ann /Clarke/, married Mary Ann /Jones/",
                                      "Rebecca /Kline/, married Rebecca /Miller/", "Ann //"}));
  std::vector<std::string> doubts;
  for (const FamilyDoubt& doubt : family.doubts) {
    if (doubt.kind != FamilyDoubt::Kind::married_name_read) continue;  // the children alone
    doubts.push_back(doubt.at.page + ":" + std::to_string(doubt.at.line) + " " + doubt.name);
  }
  std::sort(doubts.begin(), doubts.end());
  EXPECT_EQ(doubts, (std::vector<std::string>{"1818_mary.htm:1 Mary Ann Jones, née Clarke",
                                              "1818_mary.htm:5 Rebecca Miller, geb. Kline"}));
}

// What an entry says beside the name of a person without a page is their
// note, with the brackets taken off only where they hold all of it.
TEST(FamilyBuilderTest, TheRestOfAnEntryIsTheNoteOfAPersonWithoutAPage) {
  const Family family = build_family(readings_of(
      {{.name = "1900_p.htm",
        .title = "P",
        .parents_line = 2,
        .entries = {child(5, "Sytske, (bapt. 1925) (twin)"), child(6, "Wiebe, (twin)")}}}));
  std::vector<std::string> notes;
  for (const Person& person : family.people) {
    for (const Note& note : person.notes) notes.push_back(person.name.whole + ": " + note.text);
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"Sytske: (bapt. 1925) (twin)", "Wiebe: twin"}));
}

// A pointer to another page ("see", "see also", "zie", "zie ook") at the end
// of what an entry says, or as all of it, is no part of the note.
TEST(FamilyBuilderTest, APointerToAnotherPageIsNoNote) {
  const Family family = build_family(readings_of(
      {{.name = "1900_p.htm",
        .title = "P",
        .parents_line = 2,
        .entries = {child(5, "Anna, twin see"), child(6, "Bert, twin see also"),
                    child(7, "Cees, tweeling zie"), child(8, "Dirk, tweeling zie ook"),
                    child(9, "Eva (1850-1900) see also"), child(10, "Fenna (1850-1900) zie ook"),
                    child(11, "Gerrit (1850-1900) zie"), child(12, "Hein, seen at Ee")}}}));
  std::vector<std::string> notes;
  for (const Person& person : family.people) {
    for (const Note& note : person.notes) notes.push_back(person.name.whole + ": " + note.text);
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"Anna: twin", "Bert: twin", "Cees: tweeling",
                                             "Dirk: tweeling", "Hein: seen at Ee"}));
}

}  // namespace
}  // namespace kinlist
