#include "people/family_builder.h"

#include <gtest/gtest.h>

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
        "couple Wiebe + Sytske Jans married: Douwe"}},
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
        "person aaltje bakker [1931-02-03_aaltje_bakker.htm]", "couple b: Grietje Klazes Mulder"}},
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
  };
  for (const Case& test : cases) {
    EXPECT_EQ(family_summary(build_family(readings_of(test.pages))), test.expected) << test.label;
  }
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
