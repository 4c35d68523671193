// kinlist's relationships held to Gramps's own relationship calculator:
// each family is exported by the real kinlist --gedcom and imported by
// Gramps, whose calculator (tests/gramps_relationships.py, run by Debian's
// python3) names for every pair of people the nearest common ancestors
// and the generations from each of the two up to them; kinlist, reading
// the same pages as a run does, must name the same. The families:
// - examples/family: Anna's parents are second cousins;
// - tests/families/half_siblings: a widower and a widow who married again,
//   with half-siblings on both sides and a stepson, first cousins who
//   married, two men of one name, and a family with no tie to the rest;
// - tests/families/double_cousins: two brothers who married two sisters,
//   whose children share all four grandparents, a widow's children by two
//   husbands, second cousins who married, a child listed on one parent's
//   page only, parents who never married, and a line with no tie to the
//   rest.
// Skipped or failed where Gramps is missing, as tests/readers.h says.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/posix_file_system.h"
#include "host/text_channels.h"
#include "people/relationship.h"
#include "readers.h"
#include "run/family_pages.h"
#include "run/label_settings.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::ProcessOptions;
using testing::read_file;
using testing::run_process;
using testing::TempDir;

// The family as a run reads it from the pages of `folder`.
Family family_of_folder(const fs::path& folder) {
  const testing::CurrentDir inside(folder);
  PosixFileSystem files;
  TextChannels channels(files);
  const LabelSet labels = load_label_settings(channels);
  std::vector<UnreadablePage> unreadable;
  Family family = read_folder_family(channels, family_page_names(files), labels, unreadable);
  EXPECT_TRUE(unreadable.empty());
  return family;
}

// The ids of the INDI records of a GEDCOM file, in the file's order, which
// is that of the family's people; each checked against the person's name.
std::vector<std::string> person_ids(const std::string& gedcom, const Family& family) {
  std::vector<std::string> ids;
  bool in_person = false;
  std::istringstream lines(gedcom);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("0 ")) {
      in_person = line.starts_with("0 @I") && line.ends_with("@ INDI");
      if (in_person) ids.push_back(line.substr(3, line.size() - 3 - 6));
    } else if (in_person && line.starts_with("1 NAME ") && ids.size() <= family.people.size()) {
      std::string name;
      for (const char c : line.substr(7)) {
        if (c != '/') name += c;
      }
      while (name.ends_with(' ')) name.pop_back();
      EXPECT_EQ(name, family.people[ids.size() - 1].name.whole) << ids.back();
    }
  }
  EXPECT_EQ(ids.size(), family.people.size());
  return ids;
}

// The nearest common ancestors as Gramps's script writes them: each
// ancestor's id with the generations from a and from b, sorted; "-" for
// none.
std::string nearest_ancestors(const Relationship& relation, const std::vector<std::string>& ids) {
  std::set<std::tuple<std::string, int, int>> nearest;
  for (const KinTie& tie : relation.ties) {
    if (tie.generations() != relation.ties.front().generations()) break;
    for (const PersonIndex ancestor : tie.ancestors) {
      nearest.emplace(ids[ancestor], tie.generations_a(), tie.generations_b());
    }
  }
  std::string words;
  for (const auto& [id, from_a, from_b] : nearest) {
    if (!words.empty()) words += ' ';
    words += id + ":" + std::to_string(from_a) + ":" + std::to_string(from_b);
  }
  return words.empty() ? "-" : words;
}

bool gramps_calculator_installed(const std::string& gramps, const std::string& python) {
  return !gramps.empty() && fs::exists(python) &&
         run_process({python, "-c", "import gramps.gen.relationship"}, {}).status == 0;
}

TEST(RelationshipReadersTest, GrampsNamesTheSameNearestAncestorsForEveryPair) {
  const std::string gramps_program = testing::program_on_path("gramps");
  const std::string python = "/usr/bin/python3";
  SKIP_UNLESS_INSTALLED(gramps_calculator_installed(gramps_program, python),
                        "Gramps and its module gramps.gen.relationship for /usr/bin/python3 are "
                        "not installed (Debian package gramps)");
  const fs::path source = testing::source_dir();
  const TempDir dir;
  const ProcessOptions gramps = testing::gramps_options(dir.path());
  const std::vector<fs::path> families = {source / "examples" / "family",
                                          source / "tests" / "families" / "half_siblings",
                                          source / "tests" / "families" / "double_cousins"};
  for (const fs::path& folder : families) {
    const std::string tree = folder.filename().string();
    const fs::path copy = dir / tree;
    fs::copy(folder, copy);
    const auto exported = testing::run_kinlist_with(dir, {"-C", tree, "--gedcom"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Family family = family_of_folder(copy);
    const std::vector<std::string> ids = person_ids(read_file(copy / "family.ged"), family);
    std::map<std::string, PersonIndex> person_of_id;
    for (PersonIndex person = 0; person < ids.size(); ++person) person_of_id[ids[person]] = person;

    const auto imported = run_process(
        {gramps_program, "-C", tree, "-i", fs::absolute(copy / "family.ged").string()}, gramps);
    ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
    const auto asked = run_process(
        {python, (source / "tests" / "gramps_relationships.py").string(), tree}, gramps);
    ASSERT_EQ(asked.status, 0) << asked.err;

    std::size_t pairs = 0;
    std::size_t related = 0;
    std::istringstream lines(asked.out);
    for (std::string line; std::getline(lines, line);) {
      ASSERT_FALSE(line.starts_with("!")) << tree << ": Gramps says " << line;
      std::istringstream words(line);
      std::string a, b;
      words >> a >> b;
      std::string gramps_nearest;
      std::getline(words >> std::ws, gramps_nearest);
      const Relationship relation = relationship(family, person_of_id.at(a), person_of_id.at(b));
      EXPECT_EQ(nearest_ancestors(relation, ids), gramps_nearest)
          << tree << ": " << family.people[person_of_id.at(a)].name.whole << " and "
          << family.people[person_of_id.at(b)].name.whole;
      ++pairs;
      if (gramps_nearest != "-") ++related;
    }
    // Every pair once.
    EXPECT_EQ(pairs, ids.size() * (ids.size() - 1) / 2) << tree;
    std::cout << tree << ": " << pairs << " pairs compared with Gramps, " << related
              << " of them related by blood\n";
  }
}

}  // namespace
}  // namespace kinlist
