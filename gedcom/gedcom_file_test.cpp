#include "gedcom/gedcom_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gedcom/gedcom_date.h"
#include "gedcom/record_ids.h"
#include "pages/text_encoding.h"
#include "people/family_reader.h"

namespace kinlist {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The records of a file: each id with the lines of its record after the first.
std::map<std::string, std::vector<std::string>> records_of(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> records;
  std::string current;
  for (const std::string& line : lines) {
    if (line.starts_with("0 @")) {
      current = line.substr(3, line.find('@', 3) - 3);
      records[current];
    } else if (line.starts_with("0 ")) {
      current.clear();
    } else if (!current.empty()) {
      records[current].push_back(line);
    }
  }
  return records;
}

const std::vector<PageText> small_family = {
    {"1871-09-30_pieter_de_vries.htm",
     "<title>Pieter Sjoerds de Vries (1871-1940)</title>\nborn 30 September 1871 at Dokkum<br>\n"
     "<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
     "<a href=\"1873_hendrikje.htm\">Hendrikje</a>, 24 April 1897 at Dokkum\n<hr>\n"
     "<b>children</b><br>\n<a href=\"1898-03-14_jan_de_vries.htm\">Jan</a><br>\nSjoerd, born about "
     "1901<br>\n<hr>\n"
     "<b>documents</b>\nbirth certificate Dokkum 1871, no. 176\n<hr>\n"},
    {"1873_hendrikje.htm",
     "<title>Hendrikje Gerrits Bos (1873-1951)</title>\n<b>married with</b><br>\n"
     "<a href=\"1871-09-30_pieter_de_vries.htm\">Pieter</a>\n<hr>\n"},
    {"1898-03-14_jan_de_vries.htm",
     "<title>Jan Pieters de Vries (1898-1969)</title>\n<b>parents</b>\n"
     "<a href=\"1871-09-30_pieter_de_vries.htm\">Pieter</a><br>\n<a "
     "href=\"1873_hendrikje.htm\">H</a><br>\n<hr>\n"
     "<b>residence and occupations</b>\n1925-1963 bicycle dealer in Groningen, "
     "Nieuwe Ebbingestraat, mail jan@example.org\n<hr>\n"},
    {"1990_wedding.htm", "<title>A wedding, 1990</title>\n<a href=\"1990_kees.htm\">Kees</a>\n"},
    {"1990_kees.htm",
     "<title>Kees de Vries</title>\n<b>parents</b>\n<a href=\"1898-03-14_jan_de_vries.htm\">"
     "Jan</a><br>\n<hr>\n"},
};

GedcomOptions options_of(GedcomOptions::Living living = GedcomOptions::Living::kept) {
  GedcomOptions options;
  options.living = living;
  options.current_year = 2026;
  options.pages_folder = "../family/";
  options.program_version = "1.02";
  return options;
}

TEST(GedcomFileTest, TheLinesOfASmallFamily) {
  const std::string file = gedcom_file(read_family(small_family), options_of()).bytes;
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12),
            (std::vector<std::string>{"0 HEAD", "1 SOUR KINLIST", "2 VERS 1.02", "2 NAME kinlist",
                                      "1 SUBM @SUBM1@", "1 GEDC", "2 VERS 5.5.1",
                                      "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @SUBM1@ SUBM",
                                      "1 NAME kinlist", "0 @Ipieter_de_vr-VMG500@ INDI"}));
  EXPECT_EQ(lines.back(), "0 TRLR");
  const auto records = records_of(lines);
  const std::vector<std::string>& pieter = records.at("Ipieter_de_vr-VMG500");
  const std::vector<std::string> expected_start = {"1 NAME Pieter Sjoerds /de Vries/",
                                                   "2 GIVN Pieter Sjoerds",
                                                   "2 SPFX de",
                                                   "2 SURN Vries",
                                                   "1 BIRT",
                                                   "2 DATE 30 SEP 1871",
                                                   "2 PLAC Dokkum",
                                                   "1 DEAT",
                                                   "2 DATE 1940"};
  EXPECT_EQ(std::vector<std::string>(pieter.begin(), pieter.begin() + 9), expected_start);
  // The documents line as a source, the page as a file beside the folder of the GEDCOM file.
  std::set<std::string> all(lines.begin(), lines.end());
  EXPECT_TRUE(all.count("1 TITL birth certificate Dokkum 1871, no. 176"));
  EXPECT_TRUE(all.count("1 FILE ../family/1871-09-30_pieter_de_vries.htm"));
  EXPECT_TRUE(all.count("2 FORM htm"));
  EXPECT_TRUE(all.count("2 TITL Pieter Sjoerds de Vries"));
  EXPECT_TRUE(all.count("2 DATE 24 APR 1897"));
  EXPECT_TRUE(all.count("2 DATE ABT 1901"));
  EXPECT_TRUE(all.count(
      "1 NOTE 1925-1963 bicycle dealer in Groningen, Nieuwe Ebbingestraat, mail jan@@example.org"));
  EXPECT_FALSE(all.count("1 SEX M") || all.count("1 SEX F"));
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 255u);
    if (line.starts_with("0 @")) {
      EXPECT_LE(line.find('@', 3) - 3, 20u) << line;
    }
  }
}

// A sex that the pages state in words is the person's SEX, after their
// name, and gives the roles of a family: the man its HUSB and the woman
// its WIFE, whichever the pages name first; where neither sex is known,
// the pages' order.
TEST(GedcomFileTest, ASexStatedInWordsAndTheRolesItGives) {
  const std::vector<PageText> pages = {
      {"1800_anna.htm",
       "<title>Anna Bos</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
       "Jan Kamp, her husband<br>\n<hr>\n"},
      {"1802_trijn.htm",
       "<title>Trijn Post</title>\n<p>died 1850 at Ee, widow of Sipke</p>\n<b>parents</b>\n"
       "<hr>\n<b>children</b><br>\nAukje<br>\n<hr>\n"},
      {"1804_klaas.htm",
       "<title>Klaas Mulder</title>\n<b>parents</b>\n<hr>\n<b>married with</b><br>\n"
       "Geesje Smit<br>\n<hr>\n"},
  };
  const std::vector<std::string> lines =
      lines_of(gedcom_file(read_family(pages), options_of()).bytes);
  const auto records = records_of(lines);
  // Each person's id by their name, and each family by its partners' ids.
  std::map<std::string, std::string> id_of;
  for (const auto& [id, record] : records) {
    if (!record.empty() && record.front().starts_with("1 NAME "))
      id_of[record.front().substr(7)] = id;
  }
  auto record_of = [&](const std::string& name) { return records.at(id_of.at(name)); };
  auto pointer = [&](const std::string& tag, const std::string& name) {
    return "1 " + tag + " @" + id_of.at(name) + "@";
  };
  EXPECT_EQ(record_of("Jan /Kamp/").at(3), "1 SEX M");
  EXPECT_EQ(record_of("Trijn /Post/").at(3), "1 SEX F");
  for (const std::string name : {"Anna /Bos/", "Klaas /Mulder/", "Geesje /Smit/", "Aukje"}) {
    const auto& record = record_of(name);
    EXPECT_EQ(std::count_if(record.begin(), record.end(),
                            [](const std::string& line) { return line.starts_with("1 SEX"); }),
              0)
        << name;
  }
  std::set<std::vector<std::string>> families;
  for (const auto& [id, record] : records) {
    if (id.starts_with("F")) families.emplace(record.begin(), record.end());
  }
  EXPECT_EQ(
      families,
      (std::set<std::vector<std::string>>{
          {pointer("HUSB", "Jan /Kamp/"), pointer("WIFE", "Anna /Bos/"), "1 MARR",
           "2 NOTE her husband"},
          {pointer("WIFE", "Trijn /Post/"), pointer("CHIL", "Aukje")},
          {pointer("HUSB", "Klaas /Mulder/"), pointer("WIFE", "Geesje /Smit/"), "1 MARR Y"}}));

  // A person who may be alive keeps their sex with their name and links.
  std::vector<PageText> living = pages;
  living[0].text.replace(living[0].text.find("Anna Bos"), 8, "Anna Bos (1990-)");
  const auto limited = records_of(lines_of(
      gedcom_file(read_family(living), options_of(GedcomOptions::Living::names_only)).bytes));
  const auto jan = std::find_if(limited.begin(), limited.end(), [](const auto& record) {
    return !record.second.empty() && record.second.front() == "1 NAME Jan /Kamp/";
  });
  ASSERT_NE(jan, limited.end());
  EXPECT_EQ(jan->second, (std::vector<std::string>{"1 NAME Jan /Kamp/", "2 GIVN Jan", "2 SURN Kamp",
                                                   "1 SEX M", jan->second.back()}));
  EXPECT_TRUE(jan->second.back().starts_with("1 FAMS @"));
}

// A married name that the pages write beside the birth name is a second
// NAME, of the type "married", with its pieces; the first NAME is the
// birth name, as the programs file the person under it.
TEST(GedcomFileTest, AMarriedNameIsASecondNameOfTheTypeMarried) {
  const std::vector<PageText> pages = {
      {"1873_hendrikje.htm",
       "<title>Hendrikje de Vries, geb. Bos (1873-1951)</title>\n<b>parents</b>\n<hr>\n"}};
  const auto records = records_of(lines_of(gedcom_file(read_family(pages), options_of()).bytes));
  const auto person = std::find_if(records.begin(), records.end(), [](const auto& record) {
    return record.first.starts_with("I");
  });
  ASSERT_NE(person, records.end());
  const std::vector<std::string>& hendrikje = person->second;
  ASSERT_GE(hendrikje.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(hendrikje.begin(), hendrikje.begin() + 8),
            (std::vector<std::string>{"1 NAME Hendrikje /Bos/", "2 GIVN Hendrikje", "2 SURN Bos",
                                      "1 NAME Hendrikje /de Vries/", "2 TYPE married",
                                      "2 GIVN Hendrikje", "2 SPFX de", "2 SURN Vries"}));
}

TEST(GedcomFileTest, AFileOfUtf8OnlyWhateverBytesThePageNamesHold) {
  const std::vector<PageText> pages = {
      {"1851_ren\xE9.htm", "<title>Ren\xE9 Bos</title>\n<b>parents</b>\n<hr>\n"},
      {"1852_jos\xC3\xA9.htm", "<title>Jos\xC3\xA9 Bos</title>\n<b>parents</b>\n<hr>\n"},
  };
  for (const std::string folder : {"../familie/", "../fam\xEFlie/"}) {
    SCOPED_TRACE(folder);
    GedcomOptions options = options_of();
    options.pages_folder = folder;
    const std::string file = gedcom_file(read_family(pages), options).bytes;
    EXPECT_TRUE(is_valid_utf8(file));
    const std::vector<std::string> lines = lines_of(file);
    const std::set<std::string> all(lines.begin(), lines.end());
    EXPECT_TRUE(all.count("1 NAME Ren\xC3\xA9 /Bos/")) << "the person is there, by the name shown";
    EXPECT_EQ(all.count("1 FILE ../familie/1852_jos\xC3\xA9.htm"), is_valid_utf8(folder) ? 1u : 0u);
    const auto links = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("1 OBJE");
    });
    EXPECT_EQ(links, is_valid_utf8(folder) ? 1 : 0)
        << "a page whose path is no UTF-8 is not linked, and no link points at no record";
    const GedcomFile written = gedcom_file(read_family(pages), options);
    EXPECT_EQ(written.pages_folder_unnamed, !is_valid_utf8(folder));
    EXPECT_EQ(written.unlinked_pages, is_valid_utf8(folder)
                                          ? std::vector<std::string>{"1851_ren\xE9.htm"}
                                          : std::vector<std::string>{});
  }
}

// A page name that no FILE line can hold as a reader takes it is not linked
// and is noted; a folder that a reader would take for a URL, a drive or a
// blank to drop is named from "./".
TEST(GedcomFileTest, PathsThatReadersTakeAsWrittenOrNone) {
  struct Case {
    const char* label;
    std::string folder;
    std::string page;
    std::string file_line;  // empty where the page is not linked
  };
  const std::vector<Case> cases = {
      {"a percent sign and an at sign", "", "1910_per%41cent@home.htm",
       "1 FILE 1910_per%41cent@@home.htm"},
      {"a folder beside", "../family/", "1911_bos.htm", "1 FILE ../family/1911_bos.htm"},
      {"a folder below", "family/", "1911_bos.htm", "1 FILE family/1911_bos.htm"},
      {"a drive letter", "c:old/", "1911_bos.htm", "1 FILE ./c:old/1911_bos.htm"},
      {"a URL's scheme", "notes:1900/", "1911_bos.htm", "1 FILE ./notes:1900/1911_bos.htm"},
      {"a leading blank", " old/", "1911_bos.htm", "1 FILE ./ old/1911_bos.htm"},
      {"a colon after a digit", "", "1911_bos:smit.htm", "1 FILE 1911_bos:smit.htm"},
      {"a carriage return", "", "1906_cr\rname.htm", ""},
      {"a line feed", "", "1906_lf\nname.htm", ""},
      {"a tab", "", "1907_tab\tname.htm", ""},
      {"a control byte", "", "1908_ctl\x01name.htm", ""},
      {"DEL", "", "1908_del\x7Fname.htm", ""},
      {"a backslash", "", "1909_back\\slash.htm", ""},
      {"a C1 control", "", "1912_c1\xC2\x9Bname.htm", ""},
      {"a line separator", "", "1912_ls\xE2\x80\xA8name.htm", ""},
      {"a paragraph separator", "", "1912_ps\xE2\x80\xA9name.htm", ""},
  };
  for (const Case& c : cases) {
    GedcomOptions options = options_of();
    options.pages_folder = c.folder;
    const GedcomFile written = gedcom_file(
        read_family({{c.page, "<title>Ann Bos</title>\n<b>parents</b>\n<hr>\n"}}), options);
    const std::vector<std::string> lines = lines_of(written.bytes);
    const auto file_line = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("1 FILE");
    });
    const auto object = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("1 OBJE");
    });
    if (c.file_line.empty()) {
      EXPECT_EQ(file_line, lines.end()) << c.label;
      EXPECT_EQ(object, lines.end()) << c.label;
      EXPECT_EQ(written.unlinked_pages, std::vector<std::string>{c.page}) << c.label;
    } else {
      ASSERT_NE(file_line, lines.end()) << c.label;
      EXPECT_EQ(*file_line, c.file_line) << c.label;
      EXPECT_NE(object, lines.end()) << c.label;
      EXPECT_TRUE(written.unlinked_pages.empty()) << c.label;
    }
  }
  GedcomOptions options = options_of();
  options.pages_folder = "../fam\tily/";
  const GedcomFile written = gedcom_file(read_family(small_family), options);
  EXPECT_TRUE(written.pages_folder_unnamed);
  EXPECT_TRUE(written.unlinked_pages.empty());
  EXPECT_EQ(written.bytes.find("OBJE"), std::string::npos);
}

// Texts that a reader would take for a pointer, a slash that it would take
// for the end of a surname: each is written so that it reads as the text.
TEST(GedcomFileTest, TextsThatReadersTakeForSomethingElse) {
  const std::vector<PageText> pages = {
      {"1900_forged.htm",
       "<title>Jan /Forged/ Bos</title>\n<b>parents</b>\n<hr>\n"
       "<b>residence and occupations</b>\n@I1@\n<hr>\n"},
      {"1901_piet.htm",
       "<title>Piet/Smit</title>\nborn 1901 at Ee, @#DJULIAN@<br>\n<b>parents</b>\n<hr>\n"},
  };
  GedcomOptions options = options_of();
  options.title = "@De Vries@";
  const GedcomFile written = gedcom_file(read_family(pages), options);
  EXPECT_TRUE(written.title_left_out);
  const std::vector<std::string> lines = lines_of(written.bytes);
  const auto records = records_of(lines);
  const std::vector<std::string>& jan = records.at("Iforged-4AYT64");
  const std::vector<std::string> names = {
      "1 NAME Jan \xE2\x88\x95"
      "Forged\xE2\x88\x95 /Bos/",
      "2 GIVN Jan /Forged/", "2 SURN Bos"};
  EXPECT_EQ(std::vector<std::string>(jan.begin(), jan.begin() + 3), names);
  const std::vector<std::string>& piet = records.at("Ipiet-6G39RX");
  EXPECT_EQ(piet.front(), "1 NAME Piet\xE2\x88\x95Smit");
  EXPECT_EQ(piet.at(1), "2 GIVN Piet/Smit");
  // Each note that begins and ends with "@" is a note record, and every
  // pointer to a note leads to one that holds the text.
  std::map<std::string, std::string> note_texts;
  for (const auto& [id, record] : records) {
    if (id.starts_with("N")) {
      std::string text;
      for (const std::string& line : record) text += line.substr(7);
      note_texts[id] = text;
    }
  }
  std::vector<std::string> pointed;
  for (const std::string& line : lines) {
    if (line.find(" NOTE @") == 1 && !line.starts_with("0")) {
      const std::string id = line.substr(8, line.size() - 9);
      ASSERT_TRUE(note_texts.count(id)) << line;
      pointed.push_back(note_texts.at(id));
    }
  }
  std::sort(pointed.begin(), pointed.end());
  EXPECT_EQ(pointed, (std::vector<std::string>{"@@#DJULIAN@@", "@@I1@@"}));
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("1 NOTE @@")) << line;
    EXPECT_NE(line, "1 NOTE @De Vries@");
  }
}

TEST(GedcomFileTest, EveryFamilyLinkIsAnsweredTheOtherWay) {
  const auto records =
      records_of(lines_of(gedcom_file(read_family(small_family), options_of()).bytes));
  auto holds = [&](const std::string& id, const std::string& line) {
    const auto& record = records.at(id);
    return std::find(record.begin(), record.end(), line) != record.end();
  };
  int links = 0;
  for (const auto& [id, lines] : records) {
    for (const std::string& line : lines) {
      const std::string tag = line.substr(0, 7);
      if (line.size() < 9 || line[7] != '@') continue;
      const std::string target = line.substr(8, line.size() - 9);
      ++links;
      if (tag == "1 FAMC ") {
        EXPECT_TRUE(holds(target, "1 CHIL @" + id + "@")) << id << " " << line;
      }
      if (tag == "1 FAMS ") {
        EXPECT_TRUE(holds(target, "1 HUSB @" + id + "@") || holds(target, "1 WIFE @" + id + "@"))
            << line;
      }
      if (tag == "1 CHIL ") {
        EXPECT_TRUE(holds(target, "1 FAMC @" + id + "@")) << id << " " << line;
      }
      if (tag == "1 HUSB " || tag == "1 WIFE ") {
        EXPECT_TRUE(holds(target, "1 FAMS @" + id + "@")) << line;
      }
      if (tag == "1 SOUR " || tag == "1 OBJE ") {
        EXPECT_TRUE(records.count(target)) << line;
      }
    }
  }
  EXPECT_GT(links, 15);
}

TEST(GedcomFileTest, SameBytesEachTimeAndIdsThatOtherPagesDoNotChange) {
  const std::string once = gedcom_file(read_family(small_family), options_of()).bytes;
  EXPECT_EQ(gedcom_file(read_family(small_family), options_of()).bytes, once);
  // The same bytes handed over in blocks, with the same counts.
  std::string handed;
  const GedcomFile written = write_gedcom_file(read_family(small_family), options_of(),
                                               [&](std::string_view lines) { handed += lines; });
  EXPECT_EQ(handed, once);
  EXPECT_TRUE(written.bytes.empty());
  EXPECT_EQ(written.people, gedcom_file(read_family(small_family), options_of()).people);
  // A page added before all others, and one left out: every other record keeps its id.
  std::vector<PageText> changed = small_family;
  changed.erase(changed.begin() + 3);  // the wedding
  changed.insert(changed.begin(),
                 {"1700_first.htm", "<title>First</title>\n<b>parents</b>\n<hr>\n"});
  const auto before = records_of(lines_of(once));
  const auto after = records_of(lines_of(gedcom_file(read_family(changed), options_of()).bytes));
  for (const auto& [id, lines] : before) {
    if (id == "Owedding-" || lines.empty() || lines.front() == "1 FILE ../family/1990_wedding.htm")
      continue;
    EXPECT_TRUE(after.count(id)) << id;
  }
}

// Two records whose ids come out alike, which is rare: the second in the
// file's order takes its next attempt, and links to it follow; every other
// id stays as it is made.
TEST(GedcomFileTest, TwoRecordsOfOneIdGetTwo) {
  // Two pages, each naming a "Jan Smit" without a page, whose ids are alike.
  std::map<std::string, std::string> first_of_id;
  std::vector<std::string> pages;
  for (int n = 0; pages.empty(); ++n) {
    const std::string page = "1900_p" + std::to_string(n) + ".htm";
    const std::string id(record_id('I', page + " Jan Smit", "Jan Smit").text());
    const auto [first, fresh] = first_of_id.emplace(id, page);
    if (!fresh) pages = {first->second, page};
  }
  std::vector<PageText> family;
  for (const std::string& page : pages) {
    family.push_back(
        {page, "<title>Anna " + page + "</title>\n<b>parents</b><br>\nJan Smit<br>\n<hr>\n"});
  }
  const auto records = records_of(lines_of(gedcom_file(read_family(family), options_of()).bytes));
  const std::string alike(record_id('I', pages[0] + " Jan Smit", "Jan Smit").text());
  const std::string next(record_id('I', pages[1] + " Jan Smit", "Jan Smit", 1).text());
  ASSERT_TRUE(records.count(alike));
  ASSERT_TRUE(records.count(next));
  std::size_t husbands = 0;
  for (const auto& [id, lines] : records) {
    for (const std::string& line : lines) {
      if (line == "1 HUSB @" + alike + "@" || line == "1 HUSB @" + next + "@") ++husbands;
    }
  }
  EXPECT_EQ(husbands, 2u) << "each Jan Smit is the father of his own family";
}

TEST(GedcomFileTest, PeopleWhoMayBeAliveLeftOutOrReducedToTheirNames) {
  const Family family = read_family(small_family);
  const GedcomFile kept_file = gedcom_file(family, options_of());
  const GedcomFile names_file = gedcom_file(family, options_of(GedcomOptions::Living::names_only));
  const GedcomFile left_out_file = gedcom_file(family, options_of(GedcomOptions::Living::left_out));
  const std::string& kept = kept_file.bytes;
  const std::string& names = names_file.bytes;
  const std::string& left_out = left_out_file.bytes;
  // Kees has no year, but his father was born in 1898: he may be alive.
  // Sjoerd, born about 1901 without a death, is over 110.
  for (const std::string* file : {&kept, &names})
    EXPECT_NE(file->find("1 NAME Kees /de Vries/"), std::string::npos);
  EXPECT_EQ(left_out.find("Kees"), std::string::npos);
  EXPECT_NE(left_out.find("1 NAME Sjoerd"), std::string::npos);
  EXPECT_NE(kept.find("1990_kees.htm"), std::string::npos);
  EXPECT_EQ(names.find("1990_kees.htm"), std::string::npos);  // no page, no facts
  // Jan's family, which only Kees shared with him, is not written without
  // Kees: it would tell of him. Nothing points to anyone left out.
  auto records = [](const std::string& file, const std::string& tag) {
    std::size_t count = 0;
    for (const std::string& line : lines_of(file)) {
      count += line.starts_with("0 @") && line.ends_with("@ " + tag) ? 1u : 0u;
    }
    return count;
  };
  auto families = [&](const std::string& file) { return records(file, "FAM"); };
  EXPECT_EQ(families(left_out), families(kept) - 1);
  EXPECT_EQ(families(names), families(kept));
  // What each file says it holds, for the line that ends the export.
  for (const GedcomFile* file : {&kept_file, &names_file, &left_out_file}) {
    EXPECT_EQ(file->people, records(file->bytes, "INDI"));
    EXPECT_EQ(file->families, families(file->bytes));
  }
  EXPECT_EQ(kept_file.may_be_living, 0u) << "kept whole, the file does not count them";
  EXPECT_GE(names_file.may_be_living, 1u);
  EXPECT_EQ(left_out_file.may_be_living, names_file.may_be_living);
  EXPECT_EQ(left_out_file.people, kept_file.people - left_out_file.may_be_living);
  const auto left_out_records = records_of(lines_of(left_out));
  for (const auto& [id, lines] : left_out_records) {
    for (const std::string& line : lines) {
      if (line.size() > 8 && line[7] == '@') {
        EXPECT_TRUE(left_out_records.count(line.substr(8, line.size() - 9))) << line;
      }
    }
  }
}

TEST(GedcomFileTest, DatesInGedcomForm) {
  struct Case {
    Date date;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{Date::Kind::exact, {1898, 3, 14}, {}}, "14 MAR 1898"},
      {{Date::Kind::exact, {1898, 3, 0}, {}}, "MAR 1898"},
      {{Date::Kind::exact, {1898, 0, 0}, {}}, "1898"},
      {{Date::Kind::about, {1805, 0, 0}, {}}, "ABT 1805"},
      {{Date::Kind::before, {1830, 12, 1}, {}}, "BEF 1 DEC 1830"},
      {{Date::Kind::after, {1830, 0, 0}, {}}, "AFT 1830"},
      {{Date::Kind::between, {1840, 0, 0}, {1845, 6, 0}}, "BET 1840 AND JUN 1845"},
  };
  for (const Case& c : cases) EXPECT_EQ(gedcom_date(c.date), c.text);
}

TEST(GedcomFileTest, KinlistsOwnHeader) {
  struct Case {
    const char* start;
    bool ours;
  };
  const std::vector<Case> cases = {
      {"0 HEAD\r\n1 SOUR KINLIST\r\n2 VERS 1.02\r\n", true},
      {"\xEF\xBB\xBF"
       "0 HEAD\n1 SOUR KINLIST\n",
       true},
      {"0 HEAD\r\n1 SOUR GRAMPS\r\n", false},
      {"0 HEAD\r\n1 SOUR KINLISTER\r\n", false},
      {"0 HEAD\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_kinlist_gedcom(c.start), c.ours) << c.start;
}

}  // namespace
}  // namespace kinlist
