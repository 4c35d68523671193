#include "people/family_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family_summary.h"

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
        "couple A Bos + B Bos: X", "couple X: Y", "doubt more than two parents at 1900_x.htm:1"}},
  };
  for (const Fixture& fixture : fixtures) {
    EXPECT_EQ(family_summary(read_family(fixture.pages, fixture.labels)), fixture.expected)
        << fixture.label;
  }
}

}  // namespace
}  // namespace kinlist
