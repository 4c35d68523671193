#include "charts/wall_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "charts/wall_sizes.h"

namespace kinlist {
namespace {

using wall_sizes::box_units;
using wall_sizes::tile_units;

// A family from the names of its people and its couples, each written
// "A+B: C D" (partners, then children), "A: C" (a parent alone) or "A+B".
Family family_of(const std::vector<std::string>& names, const std::vector<std::string>& couples) {
  Family family;
  std::map<std::string, PersonIndex> index;
  for (const std::string& name : names) {
    index[name] = family.people.size();
    Person person;
    person.page = name + ".htm";
    person.name.whole = name;
    family.people.push_back(person);
  }
  for (const std::string& text : couples) {
    std::istringstream words(text);
    std::string partners;
    words >> partners;
    const bool has_children = partners.ends_with(':');
    if (has_children) partners.pop_back();
    Couple couple;
    const std::size_t plus = partners.find('+');
    couple.first = index.at(partners.substr(0, plus));
    if (plus != std::string::npos) couple.second = index.at(partners.substr(plus + 1));
    for (std::string child; words >> child;) couple.children.push_back(index.at(child));
    const CoupleIndex at = family.couples.size();
    family.people[couple.first].partner_in.push_back(at);
    if (couple.second) family.people[*couple.second].partner_in.push_back(at);
    for (const PersonIndex child : couple.children) family.people[child].child_of.push_back(at);
    family.couples.push_back(couple);
  }
  return family;
}

struct Placed {
  int row;
  int column;
};

std::map<std::string, Placed> places_of(const Family& family, const WallLayout& wall) {
  std::map<std::string, Placed> places;
  for (const WallLayout::Box& box : wall.boxes) {
    places[family.people[box.person].name.whole] = {box.row, box.column};
  }
  return places;
}

// What every wall must be: each person once; boxes apart in their rows,
// each within a tile; no lane through a box; each couple in one row, and
// each child one row below them but those of `lower` (who stand with a
// partner of a younger generation).
void expect_sound(const Family& family, const WallLayout& wall,
                  const std::set<std::string>& lower = {}) {
  ASSERT_EQ(wall.boxes.size(), family.people.size());
  std::set<PersonIndex> people;
  std::map<int, std::vector<int>> columns;
  for (const WallLayout::Box& box : wall.boxes) {
    EXPECT_TRUE(people.insert(box.person).second) << "a person stands once";
    columns[box.row].push_back(box.column);
    EXPECT_EQ(box.column / tile_units, (box.column + box_units - 1) / tile_units)
        << family.people[box.person].name.whole << " within a tile";
    EXPECT_GE(box.column, 0);
    EXPECT_LE(box.column + box_units, wall.width);
  }
  for (auto& [row, starts] : columns) {
    std::sort(starts.begin(), starts.end());
    for (std::size_t at = 1; at < starts.size(); ++at) {
      EXPECT_GE(starts[at] - starts[at - 1], box_units) << "boxes apart in row " << row;
    }
  }
  for (const WallLayout::RowLine& line : wall.row_lines) {
    if (line.kind != WallLayout::RowLine::Kind::lane &&
        line.kind != WallLayout::RowLine::Kind::descent) {
      continue;
    }
    for (const int start : columns[line.row]) {
      EXPECT_FALSE(line.from > start && line.from < start + box_units)
          << "a line's way through row " << line.row << " at " << line.from << " clear of boxes";
    }
  }
  std::vector<int> row(family.people.size());
  for (const WallLayout::Box& box : wall.boxes) row[box.person] = box.row;
  for (const Couple& couple : family.couples) {
    if (couple.second) {
      EXPECT_EQ(row[couple.first], row[*couple.second]) << "a couple in one row";
    }
    for (const PersonIndex child : couple.children) {
      const std::string& name = family.people[child].name.whole;
      if (lower.contains(name)) {
        EXPECT_GT(row[child], row[couple.first] + 1) << name << " lower";
      } else {
        EXPECT_EQ(row[child], row[couple.first] + 1) << name << " one row below the parents";
      }
    }
  }
}

TEST(WallLayout, TreesStandWithoutCrossingsAndGenerationsHoldWhereCousinsMarry) {
  const struct {
    const char* label;
    std::vector<std::string> names;
    std::vector<std::string> couples;
    bool tree;
    std::set<std::string> lower;
  } cases[] = {
      {"three generations, people who married in with their own parents",
       {"Wiebe", "Jeltje", "Douwe", "Aukje", "Sjoerd", "Geesje", "Pieter", "Hendrikje", "Gerrit",
        "Antje", "Jan", "Trijntje", "Klaas", "Marten", "Sytske"},
       {"Wiebe+Jeltje: Douwe Sjoerd Trijntje", "Douwe+Aukje: Pieter Jan", "Gerrit+Antje: Hendrikje",
        "Pieter+Hendrikje: Klaas", "Sjoerd+Geesje: Marten Sytske"},
       true,
       {}},
      {"a parent alone, a childless couple, a couple without a line up",
       {"Harmen", "Grietje", "Jacob", "Maaike", "Willem", "Lijsbeth"},
       {"Harmen: Grietje Jacob", "Jacob+Maaike", "Willem+Lijsbeth: Harmen"},
       true,
       {}},
      {"first cousins who married",
       {"Jacob", "Maaike", "Geesje", "Sjoerd", "Trijntje", "Willem", "Pieter", "Grietje", "Anna"},
       {"Jacob+Maaike: Geesje Trijntje", "Geesje+Sjoerd: Pieter", "Trijntje+Willem: Grietje",
        "Pieter+Grietje: Anna"},
       false,
       {}},
      {"cousins once removed who married, across generations",
       {"Root", "Rootwife", "Ann", "Bob", "Arne", "Bea", "Carl", "Dora", "Dirk", "Eva", "Fred"},
       {"Root+Rootwife: Ann Bob", "Ann+Arne: Carl", "Bob+Bea: Dora", "Dora+Dirk: Eva",
        "Carl+Eva: Fred"},
       false,
       {"Carl"}},
      {"a remarriage, with half-siblings on both sides",
       {"Jan", "Grietje", "Hendrikje", "Klaas", "Pieter", "Anna", "Willem", "Sjoukje"},
       {"Jan+Grietje: Pieter Anna", "Jan+Hendrikje: Willem", "Hendrikje+Klaas: Sjoukje"},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Family family = family_of(c.names, c.couples);
    const WallLayout wall = lay_out_wall(family);
    expect_sound(family, wall, c.lower);
    if (c.tree) {
      EXPECT_EQ(wall_crossings(wall), 0);
    }
  }
}

TEST(WallLayout, FamiliesWithoutATieStandSideBySide) {
  const Family family = family_of({"Jan", "Grietje", "Anna", "Pieter", "Klaas", "Antje", "Ype"},
                                  {"Jan+Grietje: Anna", "Klaas+Antje: Ype", "Anna+Pieter"});
  const WallLayout wall = lay_out_wall(family);
  expect_sound(family, wall);
  const auto places = places_of(family, wall);
  int first_right = 0;
  for (const char* name : {"Jan", "Grietje", "Anna", "Pieter"}) {
    first_right = std::max(first_right, places.at(name).column + box_units);
  }
  for (const char* name : {"Klaas", "Antje", "Ype"}) {
    EXPECT_GE(places.at(name).column, first_right + wall_sizes::family_gap) << name;
    EXPECT_EQ(places.at(name).row, std::string(name) == "Ype" ? 1 : 0) << name;
  }
}

}  // namespace
}  // namespace kinlist
