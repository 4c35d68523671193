#include "people/family_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family_summary.h"
#include "people/page_reader.h"

namespace kinlist {
namespace {

using testing::family_summary;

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

TEST(FamilyReaderTest, PeopleOfPagesReadAsABrowserShowsThem) {
  const std::vector<Fixture> fixtures = {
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
      {"the first heading of a page without a title, its markup taken out",
       {{"1900_a.htm", "<h1>Klaas <i>Mulder</i></h1>\n<b>parents</b>\n<hr>\n"}},
       {"person Klaas Mulder [1900_a.htm]"}},
      {"everything on one line, a link to a missing page, a third parent",
       {{"1900_x.htm",
         "<title>X</title><b>parents</b><br><a href=a.htm>A Bos</a><br>B Bos<br>C "
         "Kamp<hr><b>children</b><br>Y<br>"}},
       {"person X [1900_x.htm]", "person A Bos", "person B Bos", "person Y",
        "couple A Bos + B Bos: X", "couple X: Y", "doubt more than two parents at 1900_x.htm:1",
        "doubt child with one parent at 1900_x.htm:1"}},
  };
  for (const Fixture& fixture : fixtures) {
    EXPECT_EQ(family_summary(read_family(fixture.pages, fixture.labels)), fixture.expected)
        << fixture.label;
  }
}

// A sex is read from the words bound to one person: their own title,
// heading and life-event lines, and the entries that name them; never
// from narrative, residence or documents lines, a link's title, a given
// name or the order of the parents.
TEST(FamilyReaderTest, ASexIsReadFromTheWordsBoundToOnePerson) {
  const std::vector<Fixture> fixtures = {
      {"the person's own life-event lines, title and heading; the words say nothing of the others "
       "they name",
       {{"1770_anna.htm",
         "<title>Anna Maria</title>\n<p>geboren 1770 te Kluisbergen<br>\n"
         "overleden 1840 te Ronse, weduwe van Pieter</p>\n<b>parents</b>\n<hr>\n"},
        {"1798_frans.htm",
         "<title>Frans</title>\n<p>born 1798 at Ronse, son of Pieter and Anna Maria</p>\n"
         "<hr>\n<b>parents</b><br>\nPieter Van der Elst<br>\n"
         "<a href=\"1770_anna.htm\">Anna Maria</a><br>\n<hr>\n"},
        {"1795_claudine.htm",
         "<title>Claudine LEF\xC3\x88VRE \xC3\xA9pouse GIRAUD</title>\n<b>parents</b>\n<hr>\n"},
        {"1850_jan.htm", "<h1>Jan, Sohn des Peter</h1>\n<b>parents</b>\n<hr>\n"}},
       {"person Anna Maria [1770_anna.htm] 1770-1840 (f)",
        "person Claudine LEF\xC3\x88VRE [1795_claudine.htm] (f)",
        "person Frans [1798_frans.htm] 1798- (m)", "person Pieter Van der Elst",
        "person Jan, Sohn des Peter [1850_jan.htm] (m)",
        "couple Pieter Van der Elst + Anna Maria: Frans",
        "doubt married name read at 1795_claudine.htm:1"}},
      {"narrative, residence and documents lines, a link's title, the order of the parents and a "
       "heading with no parents entry below it say no sex",
       {{"1800_jan.htm",
         "<title>Peter Johnson</title>\n<p>He was the son of a miller.</p>\n<hr>\n"
         "<b>parents</b><br>\n<a title=\"his father\" href=\"1770_piet.htm\">Piet</a><br>\n"
         "Grietje Bos<br>\nMother:<br>\n<hr>\n<b>married with</b><br>\nAaltje Kamp<br>\n<hr>\n"
         "<b>residence and occupations</b><br>\nwidower at Dokkum<br>\n<hr>\n"
         "<b>documents</b><br>\nletter to his wife<br>\n<hr>\n<p>His widow sold the farm.</p>\n"},
        {"1770_piet.htm", "<title>Piet</title>\n<b>parents</b>\n<hr>\n"}},
       {"person Piet [1770_piet.htm]", "person Peter Johnson [1800_jan.htm]", "person Grietje Bos",
        "person Aaltje Kamp", "couple Piet + Grietje Bos: Peter Johnson",
        "couple Peter Johnson + Aaltje Kamp married",
        "doubt surname like patronymic at 1800_jan.htm:1"}},
      {"an entry's words for the person it names, the link's own text among them, and the heading "
       "of a parents entry",
       {{"1800_catharina.htm",
         "<title>Catharina</title>\n<b>parents</b><br>\nMother:<br>\nMarie-Anne Leroy<br>\n"
         "Louis Delcroix<br>\n<hr>\n<b>married with</b><br>\n"
         "<a href=\"1790_jb.htm\">Jan-Baptist, widower</a> of Amelie, 1827<br>\n<hr>\n"
         "<b>children</b><br>\nSophie, born 1828, dochter van Jan-Baptist<br>\n<hr>\n"},
        {"1790_jb.htm",
         "<title>Jan-Baptist</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
         "<a href=\"1800_catharina.htm\">Catharina</a>, his wife<br>\n<hr>\n"}},
       {"person Jan-Baptist [1790_jb.htm] (m)", "person Catharina [1800_catharina.htm] (f)",
        "person Marie-Anne Leroy (f)", "person Louis Delcroix", "person Sophie 1828- (f)",
        "couple Jan-Baptist + Catharina married: Sophie",
        "couple Marie-Anne Leroy + Louis Delcroix: Catharina",
        "doubt surname like patronymic at 1800_catharina.htm:5"}},
      {"words that disagree give no sex, and a doubt at the first that says male",
       {{"1800_jan.htm",
         "<title>Jan</title>\n<p>born 1800, daughter of Piet</p>\n<b>parents</b>\n<hr>\n"
         "<b>married with</b><br>\nAnna, his widow<br>\n<hr>\n"},
        {"1802_anna.htm",
         "<title>Anna</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
         "<a href=\"1800_jan.htm\">Jan</a>, widower<br>\n<hr>\n"}},
       {"person Jan [1800_jan.htm] 1800-", "person Anna [1802_anna.htm] (f)",
        "couple Jan + Anna married", "doubt sexes disagree at 1802_anna.htm:5"}},
  };
  for (const Fixture& fixture : fixtures) {
    EXPECT_EQ(family_summary(read_family(fixture.pages, fixture.labels)), fixture.expected)
        << fixture.label;
  }
  // A label before the name: "père : Claude".
  const Family family = read_family({{"1765_jb.htm",
                                      "<title>Jean-Baptiste</title>\n<b>parents</b><br>\n"
                                      "p\xC3\xA8re : Claude LEF\xC3\x88VRE, vigneron<br>\n"
                                      "Anne Roux<br>\n<hr>\n"}});
  std::vector<std::optional<Sex>> sexes;
  for (const Person& person : family.people) sexes.push_back(person.sex);
  EXPECT_EQ(sexes, (std::vector<std::optional<Sex>>{std::nullopt, Sex::male, std::nullopt}));
}

// What the reader takes from a page, a line each: its title and heading,
// the line of each heading of the parents, married and children sections,
// each entry with the files it links, each line of the residence and
// documents sections and each line before the first section, each with
// the line of the file where its text begins.
std::vector<std::string> reading_in_short(std::string_view page, const LabelSet& labels) {
  const FoldedLabels folded(labels);
  PageReader reader(folded, "1900_p.htm");
  while (!page.empty()) {
    const std::size_t end = std::min(page.find('\n'), page.size());
    reader.read_line(page.substr(0, end));
    page.remove_prefix(std::min(end + 1, page.size()));
  }
  const PageReading reading = reader.finish();
  std::vector<std::string> lines = {"title " + reading.title, "heading " + reading.heading};
  for (const PageLine& line : reading.life_lines)
    lines.push_back("before " + std::to_string(line.line) + ": " + line.text);
  for (const auto& [name, line] : {std::pair{"parents", reading.parents_line},
                                   {"married", reading.married_line},
                                   {"children", reading.children_line}}) {
    if (line > 0) lines.push_back(std::string(name) + " at " + std::to_string(line));
  }
  for (const PageEntry& entry : reading.entries) {
    static const char* const sections[] = {"", "parents", "married", "children"};
    std::string line = std::string(sections[static_cast<int>(entry.section)]) + " " +
                       std::to_string(entry.line) + ": " + entry.text;
    for (const EntryLink& link : entry.links) line += " [" + link.file + "]";
    lines.push_back(line);
  }
  for (const auto& [name, section] :
       {std::pair{"residence", &reading.residence}, {"documents", &reading.documents}}) {
    for (const PageLine& line : *section)
      lines.push_back(std::string(name) + " " + std::to_string(line.line) + ": " + line.text);
  }
  return lines;
}

LabelSet labels_of(const char* parents, const char* married, const char* children,
                   const char* residence, const char* documents) {
  LabelSet labels;
  labels.parents_label = parents;
  labels.married_label = married;
  labels.children_label = children;
  labels.residence_label = residence;
  labels.documents_label = documents;
  return labels;
}

struct ReadingCase {
  const char* label;
  std::string page;
  std::vector<std::string> expected;
  LabelSet labels = {};
};

// A page as a browser shows it, whatever editor wrote it: a word
// processor's tags, headings and entries wrapped over lines, its spans,
// empty paragraphs, conditional comments and style block; hand-written
// XHTML; the HTML 4 document type; a page written by hand a line a line.
TEST(FamilyReaderTest, APageIsReadAsABrowserShowsItWhateverTheEditor) {
  const std::vector<ReadingCase> cases = {
      {"a word processor's page",
       "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\n"                  // 1
       "<head>\n"                                                                      // 2
       "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"  // 3
       "<title>Johann Adam Sch\xE4"
       "fer</title>\n"                                                                      // 4
       "<!--[if gte mso 9]><xml>\n"                                                         // 5
       " <o:DocumentProperties><o:Author>Eltern</o:Author></o:DocumentProperties>\n"        // 6
       "</xml><![endif]-->\n"                                                               // 7
       "<style>\n<!--\np.MsoNormal {margin:0cm}\nKinder\n-->\n</style>\n"                   // 8-13
       "</head>\n<body lang=DE>\n<div class=Section1>\n"                                    // 14-16
       "<p class=MsoNormal><span lang=DE style='font-family:\"Times\n"                      // 17
       "New Roman\"'>geb. um 1765 in Ober-Olm<o:p></o:p></span></p>\n"                      // 18
       "<div class=MsoNormal align=center><hr size=2 width=\"100%\" align=center></div>\n"  // 19
       "<p class=MsoNormal><b><span lang=DE\n"                                              // 20
       "style='font-size:12.0pt'>Eltern<o:p></o:p></span></b></p>\n"                        // 21
       "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\n"                                         // 22
       "<p class=MsoNormal><span lang=DE>Vater: <a href=\"1740_nikolaus.htm\">Johann\n"     // 23
       "Nikolaus</a>, Ackermann in\n"                                                       // 24
       "Ober-Olm<o:p></o:p></span></p>\n"                                                   // 25
       "<div class=MsoNormal align=center><hr size=2 width=\"100%\" align=center></div>\n"  // 26
       "<p class=MsoNormal><b><span lang=DE>verheiratet\n"                                  // 27
       "mit<o:p></o:p></span></b></p>\n"                                                    // 28
       "<p class=MsoNormal>1. Maria Barbara Hess, vor 1790<o:p></o:p></p>\n"                // 29
       "<div class=MsoNormal align=center><hr size=2 width=\"100%\" align=center></div>\n"  // 30
       "<p class=MsoNormal><b>Quellen<o:p></o:p></b></p>\n"                                 // 31
       "<p class=MsoNormal>Kirchenbuch Ober-Olm, Taufen\n"                                  // 32
       "1790\x96"
       "1801<o:p></o:p></p>\n"                                         // 33
       "<p class=MsoNormal>Sterbebuch Ober-Olm 1822<o:p></o:p></p>\n"  // 34
       "</div>\n</body>\n</html>\n",
       {"title Johann Adam Schäfer", "heading ", "before 18: geb. um 1765 in Ober-Olm",
        "parents at 21", "married at 27",
        "parents 23: Vater: Johann Nikolaus, Ackermann in Ober-Olm [1740_nikolaus.htm]",
        "married 29: 1. Maria Barbara Hess, vor 1790",
        "documents 32: Kirchenbuch Ober-Olm, Taufen 1790–1801",
        "documents 34: Sterbebuch Ober-Olm 1822"},
       labels_of("Eltern", "verheiratet mit", "Kinder", "Wohnorte und Berufe", "Quellen")},
      {"hand-written XHTML",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"                                 // 1
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"                 // 2
       "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"                   // 3
       "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"fr\" lang=\"fr\">\n"  // 4
       "<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
       "<title>Louis d'Artois (1790-1858)</title>\n</head>\n<body>\n"  // 7-9
       "<h1>Louis d'Artois</h1>\n"                                     // 10
       "<p>né le 4 juillet 1790 à Mâcon</p>\n"                         // 11
       "<hr />\n<h2>PARENTS</h2>\n<p>inconnu<br />\ninconnue</p>\n"    // 12-15
       "<hr />\n<h2>Enfants</h2>\n<p>du premier lit :<br />\n"         // 16-18
       "Jeanne d'Artois, née en 1821</p>\n"                            // 19
       "<hr />\n<h2>Domiciles et professions</h2>\n"                   // 20-21
       "<p>1819-1840 libraire à Mâcon,\nplace aux Herbes<br />\n"      // 22-23
       "1840-1858 libraire à Lyon</p>\n</body>\n</html>\n",            // 24
       {"title Louis d'Artois (1790-1858)", "heading Louis d'Artois", "before 10: Louis d'Artois",
        "before 11: né le 4 juillet 1790 à Mâcon", "parents at 13", "children at 17",
        "parents 14: inconnu", "parents 15: inconnue",
        "children 18: du premier lit :", "children 19: Jeanne d'Artois, née en 1821",
        "residence 22: 1819-1840 libraire à Mâcon, place aux Herbes",
        "residence 24: 1840-1858 libraire à Lyon"},
       labels_of("Parents", "Marié(e) avec", "Enfants", "Domiciles et professions", "Sources")},
      {"the HTML 4 document type, a charset line, headings in capitals inside <font>",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\n"
       "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
       "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
       "<TITLE>Th&eacute;r&egrave;se De Clercq</TITLE></HEAD>\n"
       "<BODY><FONT FACE=\"Arial\"><B>PARENTS</B><BR>\n"
       "<FONT SIZE=2><A HREF=\"1800_petrus.htm\">Petrus De Clercq</A></FONT><BR>\n"
       "</FONT></BODY></HTML>\n",
       {"title Thérèse De Clercq", "heading ", "parents at 5",
        "parents 6: Petrus De Clercq [1800_petrus.htm]"}},
      {"a page written by hand: a heading on a line of its own inside an entry, lines of the file "
       "as residence lines",
       "<HTML>\n<TITLE>Jan Bos</TITLE>\n<b>parents</b>\n"  // 1-3
       "<a href=\"1870_piet.htm\">Piet Bos</a>\n<BR>\n"    // 4-5
       "Grietje Kamp\n<b>children</b>\n"                   // 6-7
       "<a href=\"1926_anna.htm\">Anna</a>, 1926<BR>\n"    // 8
       "<HR>\n<b>residence and occupations</b>\n"          // 9-10
       "1912-1920 smith in Dokkum\n"                       // 11
       "1920-1925 mechanic<BR>1925 dealer\n<HR>\n</HTML>\n",
       {"title Jan Bos", "heading ", "parents at 3", "children at 7",
        "parents 4: Piet Bos [1870_piet.htm]", "parents 6: Grietje Kamp",
        "children 8: Anna, 1926 [1926_anna.htm]", "residence 11: 1912-1920 smith in Dokkum",
        "residence 12: 1920-1925 mechanic", "residence 12: 1925 dealer"}},
  };
  for (const ReadingCase& c : cases) {
    EXPECT_EQ(reading_in_short(c.page, c.labels), c.expected) << c.label;
  }
}

// `count` lines, each `line` with its number in place of "#".
std::string numbered_lines(std::size_t count, const std::string& line, std::size_t from = 0) {
  std::string text;
  const std::size_t at = line.find('#');
  for (std::size_t i = from; i < from + count; ++i) {
    text += line.substr(0, at) + std::to_string(i) + line.substr(at + 1) + "\n";
  }
  return text;
}

std::size_t children_of(const Family& family, PersonIndex parent) {
  std::size_t children = 0;
  for (const CoupleIndex couple : family.people[parent].partner_in) {
    children += family.couples[couple].children.size();
  }
  return children;
}

// A page far larger than any family's keeps every line, entry, source and
// link, and the longest texts whole: nothing reaches a bound.
TEST(FamilyReaderTest, EveryLineEntrySourceAndLinkOfALargePageIsHeld) {
  const std::string long_line = "1900 " + std::string(100000, 'x');
  std::string addresses;
  for (int i = 0; i < 20; ++i)
    addresses += "<a href=\"https://archief.nl/" + std::to_string(i) + "\">a</a> ";
  std::vector<PageText> pages = {
      {"1898_jan.htm",
       "<title>Jan Bos</title>\n<b>parents</b>\n<hr>\n<b>children</b><br>\n" +
           numbered_lines(3000, "Child# Bos<br>") + "<hr>\n<b>married with</b><br>\n" +
           numbered_lines(1500, "Spouse# Kamp<br>") + "<hr>\n<b>residence and occupations</b>\n" +
           numbered_lines(2500, "# lived in Dokkum") + long_line + "\n<hr>\n<b>documents</b>\n" +
           numbered_lines(3000, "certificate #") + "register " + addresses + "\n<hr>\n"}};
  // An event page that links more pages than any family has.
  std::string links;
  for (int i = 0; i < 6000; ++i) {
    const std::string page = "1900_p" + std::to_string(i) + ".htm";
    pages.push_back({page, "<title>P" + std::to_string(i) + "</title>\n<b>parents</b>\n<hr>\n"});
    links += "<a href=\"" + page + "\">p</a>\n";
  }
  pages.push_back({"1950_reunion.htm", "<title>Reunion</title>\n" + links});

  const Family family = read_family(pages);
  EXPECT_EQ(family.left_out, std::vector<LeftOut>{});
  const auto jan = std::find_if(family.people.begin(), family.people.end(),
                                [](const Person& person) { return person.page == "1898_jan.htm"; });
  ASSERT_NE(jan, family.people.end());
  const auto index = static_cast<PersonIndex>(jan - family.people.begin());
  ASSERT_EQ(jan->residence.size(), 2501u);
  EXPECT_EQ(jan->residence.back().text, long_line);
  ASSERT_EQ(jan->sources.size(), 3001u);
  EXPECT_EQ(family.sources[jan->sources.back()].links.size(), 20u);
  EXPECT_EQ(jan->partner_in.size(), 1501u) << "1500 marriages, and the children's family";
  EXPECT_EQ(children_of(family, index), 3000u);
  ASSERT_EQ(family.event_pages.size(), 1u);
  EXPECT_EQ(family.event_pages[0].people.size(), 6000u);
}

struct BoundCase {
  const char* label;
  std::string page;  // the text of 1900_p.htm
  LeftOut left_out;
  // What is held: the size of what the bound counts, or of the name cut.
  std::function<std::size_t(const Family&)> held;
  std::size_t expected_held;
};

// Each bound of the model, reached by a page: what it leaves out is
// recorded with its page, line and count, and what it holds is the bound.
TEST(FamilyReaderTest, WhatTheBoundsLeaveOutIsRecorded) {
  const std::string head = "<title>Jan Bos</title>\n<b>parents</b>\n<hr>\n";
  const auto own_person = [](const Family& family) -> const Person& {
    return *std::find_if(family.people.begin(), family.people.end(),
                         [](const Person& person) { return !person.page.empty(); });
  };
  // Ten addresses a line, each line a source of its own.
  std::string links = "<b>documents</b>\n";
  for (std::size_t i = 0; i < max_links_per_page + 5; ++i) {
    if (i % 10 == 0) links += "\nregister " + std::to_string(i);
    links += " <a href=\"https://a.nl/" + std::to_string(i) + "\">r</a>";
  }
  links += "\n";
  // "Jans " and 3000 letters of two bytes: the bound falls inside a letter.
  std::string accented = "Jans ";
  for (int i = 0; i < 3000; ++i) accented += "\xC3\xA9";
  const std::vector<BoundCase> cases = {
      {"entries",
       head + "<b>children</b><br>\n" + numbered_lines(max_entries_per_page + 3, "C# Bos<br>"),
       {LeftOut::Kind::entries, {"1900_p.htm", 10005}, 3},
       [&](const Family& family) { return family.people.size() - 1; },
       max_entries_per_page},
      {"residence lines",
       head + "<b>residence and occupations</b>\n" + numbered_lines(max_lines_per_kind + 2, "#"),
       {LeftOut::Kind::residence_lines, {"1900_p.htm", 100005}, 2},
       [&](const Family& family) { return own_person(family).residence.size(); },
       max_lines_per_kind},
      {"documents lines",
       head + "<b>documents</b>\n" + numbered_lines(max_lines_per_kind + 1, "#"),
       {LeftOut::Kind::documents_lines, {"1900_p.htm", 100005}, 1},
       [&](const Family& family) { return family.sources.size(); },
       max_lines_per_kind},
      {"lines before the first section",
       "<title>Jan Bos</title>\n" + numbered_lines(max_lines_per_kind, "#<br>") +
           "died 1900 at Ee\n<b>parents</b>\n<hr>\n",
       {LeftOut::Kind::lines_before, {"1900_p.htm", 100002}, 1},
       [&](const Family& family) { return own_person(family).death ? 1u : 0u; },
       0},
      {"links",
       head + links,
       {LeftOut::Kind::links, {"1900_p.htm", 10006}, 5},
       [&](const Family& family) {
         std::size_t held = 0;
         for (const Source& source : family.sources) held += source.links.size();
         return held;
       },
       max_links_per_page},
      {"a title",
       "<title>" + accented + "</title>\n<b>parents</b>\n<hr>\n",
       {LeftOut::Kind::title_bytes, {"1900_p.htm", 1}, 6005},
       [&](const Family& family) { return own_person(family).name.whole.size(); },
       max_name_bytes - 1},
      {"a heading in the title's stead",
       "<h1>" + accented + "</h1>\n<b>parents</b>\n<hr>\n",
       {LeftOut::Kind::heading_bytes, {"1900_p.htm", 1}, 6005},
       [&](const Family& family) { return own_person(family).name.whole.size(); },
       max_name_bytes - 1},
      {"an entry's name",
       head + "<b>children</b><br>\nJan " + std::string(5000, 'x') + "<br>\n",
       {LeftOut::Kind::entry_name_bytes, {"1900_p.htm", 5}, 5004},
       [&](const Family& family) { return family.people.back().name.whole.size(); },
       max_name_bytes},
      {"namesakes on one page",
       head + "<b>children</b><br>\n" +
           numbered_lines(max_namesakes_on_a_page + 1, "Jan<br><!-- # -->"),
       {LeftOut::Kind::namesakes, {"1900_p.htm", 5}, max_namesakes_on_a_page + 1},
       [&](const Family& family) { return family.people.size() - 1; },
       max_namesakes_on_a_page + 1},
  };
  for (const BoundCase& c : cases) {
    const Family family = read_family({{"1900_p.htm", c.page}});
    EXPECT_EQ(family.left_out, std::vector<LeftOut>{c.left_out}) << c.label;
    EXPECT_EQ(c.held(family), c.expected_held) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
