#include "people/family_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

std::string name_of(const Family& family, PersonIndex person) {
  return family.people[person].name.whole;
}

std::string year_text(const std::optional<Event>& event) {
  if (!event || !event->date) return "";
  return std::to_string(event->date->point.year);
}

// The family in short: one line per person, couple, event page and doubt.
std::vector<std::string> summary(const Family& family) {
  std::vector<std::string> lines;
  for (const Person& person : family.people) {
    std::string line = "person " + person.name.whole;
    if (!person.page.empty()) line += " [" + person.page + "]";
    if (person.birth || person.death)
      line += " " + year_text(person.birth) + "-" + year_text(person.death);
    lines.push_back(line);
  }
  for (const Couple& couple : family.couples) {
    std::string line = "couple " + name_of(family, couple.first);
    if (couple.second) line += " + " + name_of(family, *couple.second);
    if (couple.married) line += " married";
    for (const EventPageIndex page : couple.event_pages)
      line += " (" + family.event_pages[page].page + ")";
    if (!couple.children.empty()) line += ":";
    for (const PersonIndex child : couple.children) line += " " + name_of(family, child);
    lines.push_back(line);
  }
  for (const EventPage& page : family.event_pages) {
    std::string line = "event " + page.page + ":";
    for (const PersonIndex person : page.people) line += " " + name_of(family, person);
    lines.push_back(line);
  }
  for (const FamilyDoubt& doubt : family.doubts) {
    static const char* const kinds[] = {"namesakes kept apart",     "child with other parents",
                                        "parent not listing child", "spouse not listing marriage",
                                        "more than two parents",    "blank template"};
    lines.push_back(std::string("doubt ") + kinds[static_cast<int>(doubt.kind)] + " at " +
                    doubt.at.page + ":" + std::to_string(doubt.at.line));
  }
  return lines;
}

LabelSet dutch_labels() {
  LabelSet labels;
  labels.parents_label = "ouders";
  labels.married_label = "gehuwd met";
  labels.children_label = "kinderen";
  labels.residence_label = "woonplaats";
  labels.documents_label = "bronnen";
  return labels;
}

struct Fixture {
  const char* label;
  std::vector<PageText> pages;
  std::vector<std::string> expected;
  LabelSet labels = {};
};

TEST(FamilyReaderTest, PeopleNamesAndRelationsOfSmallFamilies) {
  const std::vector<Fixture> fixtures = {
      {"a person's page with two parents, one of them without a page",
       {{"1898_jan.htm",
         "<title>Jan Pieters de Vries (1898-1969)</title>\n<b>parents</b>\n"
         "<a href=\"1871_pieter.htm\">Pieter</a>\n<br>\nHendrikje Bos, no page "
         "known\n<br>\n<hr>\n"},
        {"1871_pieter.htm", "<title>Pieter Sjoerds de Vries (1871-1940)</title>\n"}},
       {"person Pieter Sjoerds de Vries [1871_pieter.htm] 1871-1940",
        "person Jan Pieters de Vries [1898_jan.htm] 1898-1969", "person Hendrikje Bos",
        "couple Pieter Sjoerds de Vries + Hendrikje Bos: Jan Pieters de Vries"}},
      {"headings in capitals and markup, an entry over two lines with its note",
       {{"1840_sjoerd.htm",
         "<TITLE>Sjoerd</TITLE>\n<P><FONT SIZE=3><STRONG>Parents</STRONG></FONT>\n"
         "<A HREF=\"./1808_douwe.htm\">Douwe Wiebes de Vries</A>\ncattle dealer in Dokkum<BR>\n"
         "<li><i><a href='file:///home/ann/family/1811_antje.htm'>Antje</a></i>\n<HR>\n"},
        {"1808_douwe.htm", "<title>Douwe Wiebes de Vries</title>"},
        {"1811_antje.htm", "<title>Antje Ates Hoekstra</title>"}},
       {"person Douwe Wiebes de Vries [1808_douwe.htm]",
        "person Antje Ates Hoekstra [1811_antje.htm]", "person Sjoerd [1840_sjoerd.htm]",
        "couple Douwe Wiebes de Vries + Antje Ates Hoekstra: Sjoerd"}},
      {"a wedding on the line after the spouse, and the event page with the people it links",
       {{"1871_pieter.htm",
         "<title>Pieter</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
         "<a href=\"1873_hendrikje.htm\">Hendrikje Bos</a>, 24 April 1897 at Dokkum<br>\n"
         "(<a href=\"1897_wedding.htm\">the wedding</a>)\n<hr>\n"},
        {"1873_hendrikje.htm", "<title>Hendrikje</title>\n"},
        {"1897_wedding.htm",
         "<title>Wedding</title>\n<a href=\"1871_pieter.htm\">P</a> and <a "
         "href=\"1873_hendrikje.htm\">H</a>\n"}},
       {"person Pieter [1871_pieter.htm]", "person Hendrikje [1873_hendrikje.htm]",
        "couple Pieter + Hendrikje married (1897_wedding.htm)",
        "event 1897_wedding.htm: Pieter Hendrikje",
        "doubt spouse not listing marriage at 1871_pieter.htm:5"}},
      {"lines that name no one: not found yet, father, mother, N.N. and ?",
       {{"1845_gerrit.htm",
         "<title>Gerrit</title>\n<b>parents</b>\nfather<br>\nN.N.<br>\n<hr>\n<b>married "
         "with</b><br>\n"
         "not found yet; the mother of his daughter Hendrikje is not "
         "known\n<hr>\n<b>children</b><br>\n"
         "?<br>\nmother<br>\n<hr>\n"}},
       {"person Gerrit [1845_gerrit.htm]"}},
      {"the same person without a page on two pages: one, where the family ties agree",
       {{"1779_wiebe.htm",
         "<title>Wiebe</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\nSytske Jans, about "
         "1805\n<hr>\n"
         "<b>children</b><br>\n<a href=\"1808_douwe.htm\">Douwe</a>, 1808<br>\n<hr>\n"},
        {"1808_douwe.htm",
         "<title>Douwe</title>\n<b>parents</b>\n<a href=\"1779_wiebe.htm\">Wiebe</a>\n<br>\n"
         "Sytske Jans, no page known\n<br>\n<hr>\n"}},
       {"person Wiebe [1779_wiebe.htm]", "person Sytske Jans", "person Douwe [1808_douwe.htm]",
        "couple Wiebe + Sytske Jans married: Douwe"}},
      {"namesakes of other families stay apart without a doubt",
       {{"1779_wiebe.htm", "<title>Wiebe</title>\n<b>parents</b>\nJan Bos<br>\n<hr>\n"},
        {"1780_geert.htm", "<title>Geert</title>\n<b>parents</b>\nJan Bos<br>\n<hr>\n"}},
       {"person Wiebe [1779_wiebe.htm]", "person Jan Bos", "person Geert [1780_geert.htm]",
        "person Jan Bos", "couple Jan Bos: Wiebe", "couple Jan Bos: Geert"}},
      {"two children of one name on one page stay two, and a third that could be either is merged "
       "with none",
       {{"1808_douwe.htm",
         "<title>Douwe</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n<a "
         "href=\"1811_antje.htm\">Antje</a>\n"
         "<hr>\n<b>children</b><br>\nWiebe, born 1842, died 1843<br>\nWiebe, born "
         "1846<br>\n<hr>\n"},
        {"1811_antje.htm",
         "<title>Antje</title>\n<b>married with</b><br>\n<a "
         "href=\"1808_douwe.htm\">Douwe</a>\n<hr>\n"
         "<b>children</b><br>\nWiebe<br>\n<hr>\n"}},
       {"person Douwe [1808_douwe.htm]", "person Wiebe 1842-1843", "person Wiebe 1846-",
        "person Antje [1811_antje.htm]", "person Wiebe",
        "couple Douwe + Antje married: Wiebe Wiebe Wiebe",
        "doubt namesakes kept apart at 1808_douwe.htm:8",
        "doubt namesakes kept apart at 1811_antje.htm:6"}},
      {"Dutch headings from the labels; an English heading is then no heading",
       {{"1898_jan.htm",
         "<title>Jan</title>\n<b>Ouders</b>\n<a href=\"1871_pieter.htm\">Pieter</a><br>\n<hr>\n"
         "<b>gehuwd met</b><br>\nGrietje Mulder, 2 juni 1923 te Groningen\n<hr>\n"
         "<b>children</b><br>\nAnna<br>\n<hr>\n"},
        {"1871_pieter.htm",
         "<title>Pieter</title>\n<b>ouders</b>\n<hr>\n<b>Kinderen</b>\n"
         "<a href=\"1898_jan.htm\">Jan</a><br>\n<hr>\n"}},
       {"person Pieter [1871_pieter.htm]", "person Jan [1898_jan.htm]", "person Grietje Mulder",
        "couple Pieter: Jan", "couple Jan + Grietje Mulder married"},
       dutch_labels()},
      {"windows-1252 and UTF-8 titles, a charset named by the page, entities",
       {{"1900_a.htm", "<title>Jos\xE9 M\xFCller</title>\n<b>parents</b>\n<hr>\n"},
        {"1900_b.htm", "<title>Jos\xC3\xA9 M\xC3\xBCller</title>\n<b>parents</b>\n<hr>\n"},
        {"1900_c.htm",
         "<meta charset=\"windows-1252\">\n<title>Jos\xC3\xA9</title>\n<b>parents</b>\n<hr>\n"},
        {"1900_d.htm", "<title>Jos&eacute; M&#252;ller &amp; Zn</title>\n<b>parents</b>\n<hr>\n"}},
       {"person Jos\xC3\xA9 M\xC3\xBC"
        "ller [1900_a.htm]",
        "person Jos\xC3\xA9 M\xC3\xBC"
        "ller [1900_b.htm]",
        "person Jos\xC3\x83\xC2\xA9 [1900_c.htm]",
        "person Jos\xC3\xA9 M\xC3\xBC"
        "ller & Zn [1900_d.htm]"}},
      {"a name from the heading, from the entries, from the file name",
       {{"1900_a.htm", "<h1>Klaas <i>Mulder</i></h1>\n<b>parents</b>\n<hr>\n"},
        {"1900_b.htm",
         "<b>parents</b>\n<hr>\n<b>children</b>\n<a href=\"1930_c.htm\">Grietje Klazes "
         "Mulder</a>\n<hr>\n"},
        {"1930_c.htm", "<p>no title</p>\n"},
        {"1931-02-03_aaltje_bakker.htm", "<b>parents</b>\n<hr>\n"}},
       {"person Klaas Mulder [1900_a.htm]", "person b [1900_b.htm]",
        "person Grietje Klazes Mulder [1930_c.htm]",
        "person aaltje bakker [1931-02-03_aaltje_bakker.htm]", "couple b: Grietje Klazes Mulder"}},
      {"a blank template gives no person",
       {{"1950_new.htm",
         "<title>NAME</title>\n<b>parents</b>\n<a href=\".htm\">father</a>\n<br>\n<a "
         "href=\".htm\">mother</a>\n"
         "<br>\n<hr>\n"}},
       {"doubt blank template at 1950_new.htm:2"}},
      {"a child listed by a parent whose page names other parents",
       {{"1898_jan.htm",
         "<title>Jan</title>\n<b>parents</b>\n<hr>\n<b>children</b>\n<a "
         "href=\"1926_anna.htm\">Anna</a>\n"},
        {"1899_kees.htm", "<title>Kees</title>\n<b>parents</b>\n<hr>\n<b>children</b>\nPiet<br>\n"},
        {"1926_anna.htm",
         "<title>Anna</title>\n<b>parents</b>\n<a href=\"1899_kees.htm\">Kees</a><br>\n<hr>\n"}},
       {"person Jan [1898_jan.htm]", "person Kees [1899_kees.htm]", "person Piet",
        "person Anna [1926_anna.htm]", "couple Jan: Anna", "couple Kees: Piet Anna",
        "doubt child with other parents at 1898_jan.htm:5",
        "doubt parent not listing child at 1926_anna.htm:3"}},
      {"everything on one line, a link to a missing page, a third parent",
       {{"1900_x.htm",
         "<title>X</title><b>parents</b><br><a href=a.htm>A Bos</a><br>B Bos<br>C "
         "Kamp<hr><b>children</b><br>Y<br>"}},
       {"person X [1900_x.htm]", "person A Bos", "person B Bos", "person Y",
        "couple A Bos + B Bos: X", "couple X: Y", "doubt more than two parents at 1900_x.htm:1"}},
      {"a missing page that a namesake of a person's page links joins no one to that person",
       {{"1850_d.htm",
         "<title>D</title>\n<b>parents</b>\n<hr>\n<b>children</b><br>\n"
         "<a href=\"1900_jan.htm\">Jan</a><br>\n"
         "<a href=\"missing.htm\">Jan</a><br>\n<hr>\n"},
        {"1900_jan.htm",
         "<title>Jan</title>\n<b>parents</b><br>\n<a href=\"missing.htm\">Piet</a><br>\n<hr>\n"}},
       {"person D [1850_d.htm]", "person Jan [1900_jan.htm]", "person Piet", "couple D: Jan",
        "couple Piet: Jan", "doubt child with other parents at 1850_d.htm:5",
        "doubt child with other parents at 1850_d.htm:6"}},
  };
  for (const Fixture& fixture : fixtures) {
    EXPECT_EQ(summary(read_family(fixture.pages, fixture.labels)), fixture.expected)
        << fixture.label;
  }
}

// What an entry says beside the name of a person without a page is their
// note, with the brackets taken off only where they hold all of it.
TEST(FamilyReaderTest, TheRestOfAnEntryIsTheNoteOfAPersonWithoutAPage) {
  const Family family =
      read_family({{"1900_p.htm",
                    "<title>P</title>\n<b>parents</b>\n<hr>\n<b>children</b><br>\n"
                    "Sytske, (bapt. 1925) (twin)<br>\nWiebe, (twin)<br>\n<hr>\n"}},
                  {});
  std::vector<std::string> notes;
  for (const Person& person : family.people) {
    for (const Note& note : person.notes) notes.push_back(person.name.whole + ": " + note.text);
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"Sytske: (bapt. 1925) (twin)", "Wiebe: twin"}));
}

}  // namespace
}  // namespace kinlist
