// The families of tests/families, each written as a family historian of
// another tradition writes pages, exported by the real kinlist --gedcom
// and read by the real readers (readers.h): Perl's Gedcom module
// validates each export, and Gramps imports it headless, whose CSV and
// GEDCOM exports must hold what the family's answer key says, dimension
// by dimension (family_score.h). The scores and every mismatch are
// printed. The index of the Flemish family must give its newest person's
// pedigree as the key has it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "answer_key.h"
#include "family_score.h"
#include "gramps_tree.h"
#include "readers.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using namespace testing;

fs::path family_folder(const std::string& name) {
  return source_dir() / "tests" / "families" / name;
}

// A family copied into family/ and exported there, as a user does it:
// kinlist -C family --gedcom.
struct Exported {
  TempDir dir;
  fs::path file;
};

std::unique_ptr<Exported> export_family(const std::string& name) {
  auto exported = std::make_unique<Exported>();
  fs::copy(family_folder(name), exported->dir / "family");
  const auto result = run_kinlist_with(exported->dir, {"-C", "family", "--gedcom"});
  EXPECT_EQ(result.status, 0) << result.err;
  exported->file = exported->dir / "family" / "family.ged";
  return exported;
}

class FamilyReadersTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FamilyReadersTest, PerlGedcomFindsTheExportValid) {
  const std::string perl = program_on_path("perl");
  SKIP_UNLESS_INSTALLED(perl_gedcom_installed(perl),
                        "Perl's Gedcom module is not installed (Debian package libgedcom-perl)");
  const auto exported = export_family(GetParam());
  const auto result = perl_gedcom_validation(perl, exported->file);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "valid\n");
  EXPECT_EQ(result.err, "") << "the validator's complaints";
}

TEST_P(FamilyReadersTest, GrampsHoldsWhatTheAnswerKeySays) {
  const std::string gramps = program_on_path("gramps");
  SKIP_UNLESS_INSTALLED(!gramps.empty(), "Gramps is not installed (Debian package gramps)");
  const AnswerKey key = read_answer_key(read_file(family_folder(GetParam()) / "answer-key.txt"));
  const auto exported = export_family(GetParam());
  const fs::path work = exported->dir.path();
  const auto imported = gramps_import(gramps, work, "Family", exported->file);
  ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
  const std::string report = imported.out + imported.err;
  EXPECT_NE(report.find("GEDCOM import report: No errors detected"), std::string::npos) << report;
  for (const char* name : {"gramps.csv", "gramps.ged"}) {
    const auto result = gramps_export(gramps, work, "Family", work / name);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
  }
  GrampsTree tree = read_gramps_csv(read_file(work / "gramps.csv"));
  add_gramps_gedcom(tree, read_file(work / "gramps.ged"));

  const std::vector<Dimension> dimensions = score_family(key, tree);
  std::cout << "The family " << GetParam() << " as Gramps holds it:\n"
            << score_table(dimensions) << std::flush;
  for (const Dimension& dimension : dimensions) {
    EXPECT_EQ(dimension.right, dimension.total) << dimension.name << " (mismatches above)";
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyReadersTest,
                         ::testing::Values("english-welsh", "french", "flemish-walloon",
                                           "german-pennsylvanian"),
                         [](const auto& family) {
                           std::string name = family.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The pages that the index's pedigree must link, by the column of the
// chart: the root page's person in column 6, and every ancestor of theirs
// in the key who has a page, each generation one column further left, as
// often as they stand there (an ancestor of both parents twice).
std::map<int, std::vector<std::string>> pedigree_pages(const AnswerKey& key,
                                                       const std::string& root) {
  std::map<int, std::vector<std::string>> columns;
  std::vector<std::pair<std::string, int>> slots;
  for (const KeyPerson& person : key.people) {
    if (person.page == root) slots.emplace_back(person.id, 6);
  }
  while (!slots.empty()) {
    const auto [id, column] = slots.back();
    slots.pop_back();
    const KeyPerson& person = key.person(id);
    if (!person.page.empty()) columns[column].push_back(person.page);
    if (column == 1) continue;
    for (const KeyFamily& family : key.families) {
      if (std::find(family.children.begin(), family.children.end(), id) == family.children.end()) {
        continue;
      }
      for (const std::string& parent : family.partners) slots.emplace_back(parent, column - 1);
    }
  }
  for (auto& [column, pages] : columns) std::sort(pages.begin(), pages.end());
  return columns;
}

TEST(FamilyIndexTest, TheNewestPersonsPedigreeLinksEveryAncestorWithAPage) {
  const std::string name = "flemish-walloon";
  const AnswerKey key = read_answer_key(read_file(family_folder(name) / "answer-key.txt"));
  std::string newest;
  for (const auto& entry : fs::directory_iterator(family_folder(name))) {
    const std::string page = entry.path().filename().string();
    if (page.ends_with(".htm") && page != "index.htm") newest = std::max(newest, page);
  }
  const auto expected = pedigree_pages(key, newest);
  ASSERT_EQ(expected.count(6), 1u) << newest << " is no one's page in the key";

  TempDir dir;
  fs::copy(family_folder(name), dir / "family");
  const auto result = run_kinlist_with(dir, {"-C", "family"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::map<int, std::vector<std::string>> linked;
  const std::string link = "<A HREF=\"";
  for (const auto& [place, cell] : chart_cells(read_file(dir / "family" / "index.htm"))) {
    if (!cell.starts_with(link)) continue;
    const std::size_t end = cell.find('"', link.size());
    linked[place.second].push_back(cell.substr(link.size(), end - link.size()));
  }
  for (auto& [column, pages] : linked) std::sort(pages.begin(), pages.end());
  for (int column = 6; column >= 1; --column) {
    EXPECT_EQ(linked[column],
              expected.count(column) ? expected.at(column) : std::vector<std::string>{})
        << "the pages of column " << column << " of the chart";
  }
}

}  // namespace
}  // namespace kinlist
