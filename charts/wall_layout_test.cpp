#include "charts/wall_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "charts/wall_sizes.h"
#include "wall_families.h"

namespace kinlist {
namespace {

using testing::family_of;
using wall_sizes::box_units;
using wall_sizes::tile_units;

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
  for (const testing::WallFamily& c : testing::wall_families()) {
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

TEST(WallLayout, PagesThatContradictEachOtherStillGiveEveryoneABox) {
  const struct {
    const char* label;
    std::vector<std::string> names;
    std::vector<std::string> couples;
  } cases[] = {
      {"a loop of parent links",
       {"Jan", "Pieter", "Klaas"},
       {"Jan: Pieter", "Pieter: Klaas", "Klaas: Jan"}},
      {"someone married to their own child",
       {"Jan", "Anna", "Pieter"},
       {"Jan+Anna: Pieter", "Anna+Pieter"}},
      {"a child of two couples",
       {"Jan", "Anna", "Klaas", "Grietje", "Pieter"},
       {"Jan+Anna: Pieter", "Klaas+Grietje: Pieter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Family family = family_of(c.names, c.couples);
    const WallLayout wall = lay_out_wall(family);
    ASSERT_EQ(wall.boxes.size(), family.people.size());
    for (const WallLayout::Box& a : wall.boxes) {
      for (const WallLayout::Box& b : wall.boxes) {
        if (&a != &b && a.row == b.row) {
          EXPECT_GE(std::abs(a.column - b.column), box_units) << "boxes apart";
        }
      }
    }
  }
}

}  // namespace
}  // namespace kinlist
