// The example family exported by the real kinlist --gedcom and read by two
// real readers: Perl's Gedcom module validates it against the 5.5.1
// grammar, and Gramps imports it headless and exports what it imported as
// CSV, whose tree must give Anna de Vries, the newest person, the ancestors
// that the chart of index.htm gives her (tests/expected/family_index.htm),
// with the names of their titles (the readers as readers.h runs
// them). A folder of hostile pages (texts that a
// reader could take for pointers or surnames, line separators, page names
// that no path can hold), exported through a link into another folder, is
// read by both as well: Gramps must keep each text as the page gives it and
// find every page that the file links.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "people/html_text.h"
#include "readers.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::chart_cells;
using testing::csv_tables;
using testing::CsvRow;
using testing::gramps_export;
using testing::gramps_import;
using testing::lines_of;
using testing::perl_gedcom_installed;
using testing::program_on_path;
using testing::read_file;
using testing::run_process;
using testing::TempDir;

fs::path example_family() { return testing::source_dir() / "examples" / "family"; }

// The example family copied into family/ and exported there, as a user
// does it: kinlist -C family --gedcom.
struct Exported {
  TempDir dir;
  fs::path file;
};

std::unique_ptr<Exported> export_example_family() {
  auto exported = std::make_unique<Exported>();
  fs::copy(example_family(), exported->dir / "family");
  const auto result = testing::run_kinlist_with(exported->dir, {"-C", "family", "--gedcom"});
  EXPECT_EQ(result.status, 0) << result.err;
  exported->file = exported->dir / "family" / "family.ged";
  return exported;
}

// A hostile page: its name, title, the lines before its first rule, and
// its sections after its parents; and what Gramps keeps of it, as its XML
// export writes it.
struct HostilePage {
  const char* label;
  std::string name;
  std::string title;
  std::string facts;
  std::string sections;
  std::vector<std::string> kept;
  bool linked;
};

const std::vector<HostilePage>& hostile_pages() {
  static const std::vector<HostilePage> pages = {
      {"a slash where a surname stands",
       "1900_jan_forged.htm",
       "Jan /Forged/ Bos",
       "",
       "",
       {"<first>Jan /Forged/</first>", "<surname>Bos</surname>"},
       true},
      {"a slash within a word",
       "1901_piet_smit.htm",
       "Piet/Smit",
       "",
       "",
       {"<first>Piet/Smit</first>"},
       true},
      {"a residence line like a pointer",
       "1902_ate.htm",
       "Ate Pointer",
       "",
       "<b>residence and occupations</b>\n@I1@\n<HR>\n",
       {"<text>@I1@</text>"},
       true},
      {"a residence line of at signs",
       "1903_ate.htm",
       "Ate Only",
       "",
       "<b>residence and occupations</b>\n@@@\n<HR>\n",
       {"<text>@@@</text>"},
       true},
      {"a residence line like a calendar's escape",
       "1904_ate.htm",
       "Ate Julian",
       "",
       "<b>residence and occupations</b>\n@#DJULIAN@\n<HR>\n",
       {"<text>@#DJULIAN@</text>"},
       true},
      {"line separators in a residence line and a title",
       "1905_lina.htm",
       "Lina\u2028Sep",
       "",
       "<b>residence and occupations</b>\none\u2028two\u2029three\u0085four\n<HR>\n",
       {"<text>one\ntwo\nthree\nfour</text>", "<first>Lina Sep</first>"},
       true},
      {"a place and a note like pointers",
       "1906_bert.htm",
       "Bert Born",
       "born 1906 at @Ee@, @aged one@<BR>\n",
       "",
       {"<pname value=\"@Ee@\"/>", "<text>@aged one@</text>"},
       true},
      {"a title like a pointer",
       "1907_anna.htm",
       "@Anna@",
       "",
       "",
       {"<first>@Anna@</first>"},
       true},
      {"a documents line like a pointer",
       "1908_doc.htm",
       "Doc Bos",
       "",
       "<b>documents</b>\n@a letter@\n<HR>\n",
       {"<stitle>@a letter@</stitle>"},
       true},
      {"a percent sign and an at sign in a page name",
       "1909_per%41cent@home.htm",
       "Percy Cent",
       "",
       "",
       {},
       true},
      {"a carriage return in a page name", "1910_cr\rname.htm", "Carrie Return", "", "", {}, false},
      {"a tab in a page name", "1911_tab\tname.htm", "Tabitha Tab", "", "", {}, false},
      {"a control byte in a page name",
       "1912_ctl\x01name.htm",
       "Contra Control",
       "",
       "",
       {},
       false},
      {"a backslash in a page name", "1913_back\\slash.htm", "Bart Slash", "", "", {}, false},
      {"DEL in a page name", "1914_del\x7Fname.htm", "Del Bos", "", "", {}, false},
      {"a line separator in a page name", "1915_ls\u2028name.htm", "Lisa Sep", "", "", {}, false},
      {"a C1 control in a page name", "1916_c1\u009Bname.htm", "Cees Een", "", "", {}, false},
  };
  return pages;
}

// The hostile pages in family/, exported as a user does it, into
// family/family.ged, which is a link to export/family.ged: the file is
// written where the link leads, and links the pages from there.
std::unique_ptr<Exported> export_hostile_pages() {
  auto exported = std::make_unique<Exported>();
  const fs::path family = exported->dir / "family";
  fs::create_directories(family);
  fs::create_directories(exported->dir / "export");
  testing::write_file(family / "kinlist.txt", "@De Vries@\r\n");
  for (const HostilePage& page : hostile_pages()) {
    testing::write_file(family / page.name, "<HTML><HEAD><TITLE>" + page.title +
                                                "</TITLE></HEAD><BODY>\n" + page.facts +
                                                "<HR>\n<b>parents</b>\nNN<BR>\n<HR>\n" +
                                                page.sections + "</BODY></HTML>\n");
  }
  // An empty file there, as an earlier export would leave kinlist's own:
  // a link that leads nowhere is refused.
  testing::write_file(exported->dir / "export" / "family.ged", "");
  fs::create_symlink("../export/family.ged", family / "family.ged");
  const auto result = testing::run_kinlist_with(exported->dir, {"-C", "family", "--gedcom"});
  EXPECT_EQ(result.status, 0) << result.err;
  for (const HostilePage& page : hostile_pages()) {
    const std::string said = "kinlist: the page \"" + shown_bytes(page.name) +
                             "\" is not linked in family.ged, as its name holds";
    EXPECT_EQ(result.err.find(said) != std::string::npos, !page.linked) << page.label;
  }
  EXPECT_NE(result.err.find("kinlist: the family's title is not written in the header"),
            std::string::npos)
      << result.err;
  exported->file = exported->dir / "export" / "family.ged";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(exported->file)));
  return exported;
}

// A family whose pages tell their events in Dutch, French, German and
// English, the places after other words and with the larger place.
std::unique_ptr<Exported> export_pages_in_four_languages() {
  auto exported = std::make_unique<Exported>();
  const fs::path family = exported->dir / "family";
  fs::create_directories(family);
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"1866-05-08_jan_wauters.htm",
       "<title>Jan Wauters</title>\ngeboren te Ronse op 8 mei 1866<br>\n"
       "gedoopt 9 mei 1866 in de Sint-Hermeskerk te Ronse<br>\n"
       "overleden na een lange ziekte te Doornik<br>\n"},
      {"1820-01-01_marie_dubois.htm",
       "<title>Marie Dubois</title>\nnée le 1er janvier 1820 à Liège<br>\n"
       "décédée vers 1890 à Paris<br>\n"},
      {"1850-03-03_eva_weber.htm",
       "<title>Eva Weber</title>\ngeb. 3. März 1850 in Ober-Olm bei Mainz<br>\n"
       "gest. zwischen 1900 und 1905 in Frankfurt am Main<br>\n"},
      {"1852-04-04_john_miller.htm",
       "<title>John Miller</title>\nBorn Apr. 4, 1852 at Ee in Friesland<br>\n"},
  };
  for (const auto& [name, facts] : pages) {
    testing::write_file(family / name, "<html><body>\n" + facts + "<b>parents</b><br>\n<hr>\n");
  }
  const auto result = testing::run_kinlist_with(exported->dir, {"-C", "family", "--gedcom"});
  EXPECT_EQ(result.status, 0) << result.err;
  exported->file = family / "family.ged";
  return exported;
}

// Perl's Gedcom checks the file against the 5.5.1 grammar, and names each
// value that it reads as a pointer to no record: a text it took for one.
TEST(GedcomReadersTest, PerlGedcomFindsTheFileValid) {
  const std::string perl = program_on_path("perl");
  SKIP_UNLESS_INSTALLED(perl_gedcom_installed(perl),
                        "Perl's Gedcom module is not installed (Debian package libgedcom-perl)");
  std::vector<std::unique_ptr<Exported>> files;
  files.push_back(export_example_family());
  files.push_back(export_hostile_pages());
  files.push_back(export_pages_in_four_languages());
  for (const auto& exported : files) {
    const auto result = testing::perl_gedcom_validation(perl, exported->file);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "valid\n");
    EXPECT_EQ(result.err, "") << "the validator's complaints";
  }
}

// The tree Gramps imported: names, and each person's first and second parent.
struct ImportedTree {
  std::map<std::string, std::string> name_of;
  std::map<std::string, std::pair<std::string, std::string>> parents_of;
};

ImportedTree tree_of_csv(const std::string& csv) {
  ImportedTree tree;
  auto tables = csv_tables(csv);
  for (CsvRow& row : tables["Person"]) {
    std::string name;
    for (const char* part : {"Given", "Prefix", "Surname"}) {
      if (row[part].empty()) continue;
      if (!name.empty()) name += ' ';
      name += row[part];
    }
    tree.name_of[row["Person"]] = name;
  }
  std::map<std::string, std::pair<std::string, std::string>> partners_of;
  for (CsvRow& row : tables["Marriage"]) {
    partners_of[row["Marriage"]] = {row["Husband"], row["Wife"]};
  }
  for (CsvRow& row : tables["Family"]) {
    tree.parents_of.emplace(row["Child"], partners_of[row["Family"]]);
  }
  return tree;
}

// The name a chart cell stands for: the title of the page it links (its
// life span left off), else the text it shows, up to its first comma.
std::string name_of_cell(const std::string& cell) {
  // The pages that the example family links but has not written yet, with
  // the names that the linking entries give them.
  static const std::map<std::string, std::string> unwritten = {
      {"1786-04-15_marten_visser.htm", "Marten Jacobs Visser"},
      {"1783-08-01_ate_hoekstra.htm", "Ate Hoekstra"},
      {"1789-03-30_harm_smit.htm", "Harm Jans Smit"},
      {"1817-06-12_hendrik_bos.htm", "Hendrik Gerrits Bos"},
      {"1809-10-14_neeltje_dijkstra.htm", "Neeltje Dijkstra"},
  };
  std::string text = visible_text(cell);
  text = text.substr(0, text.find(','));
  if (!text.ends_with(".htm")) return text;
  if (unwritten.count(text)) return unwritten.at(text);
  static const std::regex title("<title>([^<(]*[^<( ])", std::regex::icase);
  std::smatch match;
  const std::string page = read_file(example_family() / text);
  EXPECT_TRUE(std::regex_search(page, match, title)) << text;
  return match[1];
}

// Gramps imports the exported file into a new tree without an error.
void gramps_imports_without_errors(const std::string& gramps, const Exported& exported,
                                   const std::string& tree) {
  const auto imported = gramps_import(gramps, exported.dir.path(), tree, exported.file);
  ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
  const std::string report = imported.out + imported.err;
  EXPECT_NE(report.find(testing::gramps_no_errors), std::string::npos) << report;
}

TEST(GedcomReadersTest, GrampsImportsTheFamilyWithTheAncestorsOfTheIndexChart) {
  const std::string gramps = program_on_path("gramps");
  SKIP_UNLESS_INSTALLED(!gramps.empty(), "Gramps is not installed (Debian package gramps)");
  const auto exported = export_example_family();
  gramps_imports_without_errors(gramps, *exported, "Family");
  const fs::path csv = exported->dir / "imported.csv";
  const auto exported_csv = gramps_export(gramps, exported->dir.path(), "Family", csv);
  ASSERT_EQ(exported_csv.status, 0) << exported_csv.out << exported_csv.err;
  const ImportedTree tree = tree_of_csv(read_file(csv));

  std::string anna;
  for (const auto& [id, name] : tree.name_of) {
    if (name == "Anna Grietje de Vries") anna = id;
  }
  ASSERT_FALSE(anna.empty()) << "Anna is not in the imported tree";
  // The chart puts the parents of a cell one column further left, the first
  // parent these rows above it and the second these rows below it, by the
  // column of the parents.
  const std::map<int, std::pair<int, int>> offsets = {
      {5, {12, 12}}, {4, {6, 6}}, {3, {3, 3}}, {2, {2, 1}}, {1, {1, 1}}};
  const auto cells =
      chart_cells(read_file(testing::source_dir() / "tests" / "expected" / "family_index.htm"));
  ASSERT_EQ(name_of_cell(cells.at({25, 6})), "Anna Grietje de Vries");
  struct Slot {
    int row, column;
    std::string person;
  };
  std::vector<Slot> slots = {{25, 6, anna}};
  // A shared ancestor (Jacob Visser and Maaike Smit stand twice, as Anna's
  // parents were second cousins): the index draws their ancestry at the
  // first place only; at the others it is the same person in Gramps.
  std::map<std::string, std::string> person_of_cell;
  int compared = 0;
  while (!slots.empty()) {
    const Slot slot = slots.front();
    slots.erase(slots.begin());
    if (slot.column == 1) continue;
    const auto parents = tree.parents_of.count(slot.person) ? tree.parents_of.at(slot.person)
                                                            : std::pair<std::string, std::string>{};
    const auto [above, below] = offsets.at(slot.column - 1);
    for (const auto& [row, person] : {std::pair{slot.row - above, parents.first},
                                      std::pair{slot.row + below, parents.second}}) {
      const auto cell = cells.find({row, slot.column - 1});
      const std::string where =
          "row " + std::to_string(row) + ", column " + std::to_string(slot.column - 1);
      if (cell == cells.end()) {
        EXPECT_TRUE(person.empty())
            << where << ": the chart has no one, Gramps has " << tree.name_of.at(person);
        continue;
      }
      ASSERT_FALSE(person.empty())
          << where << ": the chart has " << name_of_cell(cell->second) << ", Gramps no one";
      EXPECT_EQ(tree.name_of.at(person), name_of_cell(cell->second)) << where;
      ++compared;
      const auto [first, fresh] = person_of_cell.emplace(cell->second, person);
      if (fresh) {
        slots.push_back({row, slot.column - 1, person});
      } else {
        EXPECT_EQ(first->second, person) << where << ": a shared ancestor is one person";
      }
    }
  }
  EXPECT_EQ(compared, static_cast<int>(cells.size()) - 1);
}

// Gramps keeps every text of the hostile pages as the page gives it (its
// XML export shows it: its CSV has no notes) and finds each page that the
// file links, from the folder that the link at family.ged leads to.
TEST(GedcomReadersTest, GrampsKeepsEachHostileTextAsThePageGivesIt) {
  const std::string gramps = program_on_path("gramps");
  SKIP_UNLESS_INSTALLED(!gramps.empty(), "Gramps is not installed (Debian package gramps)");
  const std::string gzip = program_on_path("gzip");
  ASSERT_FALSE(gzip.empty()) << "gzip unpacks Gramps's XML export";
  const auto exported = export_hostile_pages();
  gramps_imports_without_errors(gramps, *exported, "Hostile");
  const fs::path packed = exported->dir / "imported.gramps";
  const auto xml_export = gramps_export(gramps, exported->dir.path(), "Hostile", packed);
  ASSERT_EQ(xml_export.status, 0) << xml_export.out << xml_export.err;
  const auto unpacked = run_process({gzip, "-dc", packed.string()}, {});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  const std::string& xml = unpacked.out;
  const fs::path pages = fs::canonical(exported->dir / "family");
  for (const HostilePage& page : hostile_pages()) {
    for (const std::string& text : page.kept) {
      EXPECT_NE(xml.find(text), std::string::npos) << page.label << ": " << text;
    }
    const std::string found = "<file src=\"" + (pages / page.name).string() + "\"";
    EXPECT_EQ(xml.find(found) != std::string::npos, page.linked) << page.label;
  }
  EXPECT_EQ(xml.find("<surname>Smit</surname>"), std::string::npos) << "a slash made a surname";
  EXPECT_EQ(xml.find("<surname>Forged</surname>"), std::string::npos) << "a slash made a surname";
  // Gramps makes a note "Unknown, created to replace a missing note object."
  // for each pointer that leads to no record.
  EXPECT_EQ(xml.find("created to replace a missing"), std::string::npos)
      << "a text was taken for a pointer";
}

// Gramps imports the events of the four languages with their dates and
// places, and an address before the place as the event's note.
TEST(GedcomReadersTest, GrampsReadsTheEventsOfEveryLanguage) {
  const std::string gramps = program_on_path("gramps");
  SKIP_UNLESS_INSTALLED(!gramps.empty(), "Gramps is not installed (Debian package gramps)");
  const std::string gzip = program_on_path("gzip");
  ASSERT_FALSE(gzip.empty()) << "gzip unpacks Gramps's XML export";
  const auto exported = export_pages_in_four_languages();
  gramps_imports_without_errors(gramps, *exported, "Languages");
  const fs::path packed = exported->dir / "imported.gramps";
  const auto xml_export = gramps_export(gramps, exported->dir.path(), "Languages", packed);
  ASSERT_EQ(xml_export.status, 0) << xml_export.out << xml_export.err;
  const auto unpacked = run_process({gzip, "-dc", packed.string()}, {});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  for (const std::string_view kept :
       {"<dateval val=\"1866-05-08\"/>", "<dateval val=\"1866-05-09\"/>",
        "<text>de Sint-Hermeskerk</text>", "<text>na een lange ziekte</text>",
        "<pname value=\"Ronse\"/>", "<pname value=\"Doornik\"/>", "<dateval val=\"1820-01-01\"/>",
        "<pname value=\"Li\u00E8ge\"/>", "<dateval val=\"1890\" type=\"about\"/>",
        "<dateval val=\"1850-03-03\"/>", "<pname value=\"Ober-Olm, Mainz\"/>",
        "<daterange start=\"1900\" stop=\"1905\"/>", "<pname value=\"Frankfurt am Main\"/>",
        "<dateval val=\"1852-04-04\"/>", "<pname value=\"Ee, Friesland\"/>"}) {
    EXPECT_NE(unpacked.out.find(kept), std::string::npos) << kept;
  }
}

}  // namespace
}  // namespace kinlist
