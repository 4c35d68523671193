#include "charts/wall_page.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "charts/wall_sizes.h"
#include "charts/wall_tiles.h"
#include "dom_tree.h"
#include "pages/labels.h"
#include "wall_families.h"

namespace kinlist {
namespace {

using testing::DomNode;
using testing::elements_named;
using testing::family_of;
using testing::text_of;

TEST(WallTiles, MostLinesAndTileNames) {
  // In DejaVu Sans Bold "Anna Grietje" takes 7.06 em, "de Vries" 4.63.
  const struct {
    const char* text;
    int lines;
  } texts[] = {
      {"", 0},
      {"Jan", 1},
      {"Anna Grietje de\xC2\xA0Vries", 2},
      {"Anna Grietje de Vries", 2},
      {"Anna Grietje Anna Grietje", 2},
      // A word wider than the box breaks where the line is full.
      {"Bartholomeusgerritsdochter", 2},
      {"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99", 1},  // three letters beyond ASCII, each 1.17 em
  };
  for (const auto& t : texts) {
    EXPECT_EQ(most_lines(t.text, wall_sizes::text_em), t.lines) << t.text;
  }
  EXPECT_EQ(most_lines("de\xC2\xA0Vries", 4), 2) << "a no-break space gives way only where it must";

  const struct {
    std::size_t band, column;
    const char* name;
  } names[] = {{0, 0, "A1"}, {25, 2, "Z3"}, {26, 0, "AA1"}, {27, 11, "AB12"}};
  for (const auto& n : names) EXPECT_EQ(tile_name(n.band, n.column), n.name);
}

// The wall of a family parsed as the tree it is written as.
struct Written {
  explicit Written(const Family& family) : html(wall_page(family, LabelSet{}, Language::english)) {
    dom = testing::parse_dom(html);
  }
  std::vector<const DomNode*> with_class(const std::string& css_class) const {
    std::vector<const DomNode*> found;
    for (const DomNode* node : testing::nodes_in_order(*dom)) {
      if (!node->is_text() &&
          (" " + node->attribute("class") + " ").find(" " + css_class + " ") != std::string::npos) {
        found.push_back(node);
      }
    }
    return found;
  }
  std::string html;
  std::unique_ptr<DomNode> dom;
};

TEST(WallPage, EveryPersonOnceInTilesWhoseMarksNameTheirNeighbours) {
  // Seven couples without a tie between them, each with a married child:
  // wider than two tiles.
  std::vector<std::string> names;
  std::vector<std::string> couples;
  for (int couple = 0; couple < 7; ++couple) {
    const std::string n = std::to_string(couple);
    names.insert(names.end(), {"Father" + n, "Mother" + n, "Child" + n, "Wife" + n});
    couples.push_back("Father" + n + "+Mother" + n + ": Child" + n);
    couples.push_back("Child" + n + "+Wife" + n);
  }
  const Family family = family_of(names, couples);
  const Written wall(family);
  std::map<std::string, int> people;
  for (const DomNode* box : elements_named(*wall.dom, "li")) ++people[text_of(*box)];
  EXPECT_EQ(people.size(), names.size());
  for (const auto& [name, times] : people) EXPECT_EQ(times, 1) << name;

  const auto tiles = elements_named(*wall.dom, "section");
  ASSERT_EQ(tiles.size(), 3u) << "7 families of 8 units and the gaps between them";
  EXPECT_NE(wall.html.find(": 3 pages;"), std::string::npos) << "the key gives the pages";
  const struct {
    std::size_t tile;
    std::vector<std::string> marks;
  } expected[] = {
      {0, {"Tile A1 \xC2\xB7 page 1 of 3", "A2 \xC2\xB7 page 2"}},
      {1, {"Tile A2 \xC2\xB7 page 2 of 3", "A1 \xC2\xB7 page 1", "A3 \xC2\xB7 page 3"}},
      {2, {"Tile A3 \xC2\xB7 page 3 of 3", "A2 \xC2\xB7 page 2"}},
  };
  for (const auto& e : expected) {
    std::vector<std::string> marks;
    for (const DomNode* mark : elements_named(*tiles[e.tile], "p")) marks.push_back(text_of(*mark));
    EXPECT_EQ(marks, e.marks);
  }
}

TEST(WallPage, PartnersApartAreJoinedBelowTheirRowAndItsGap) {
  // Three wives: one of them cannot stand beside the husband, and the last
  // row gets a gap below it for the bracket.
  const Family family = family_of({"Jan", "Anna", "Grietje", "Trijntje"},
                                  {"Jan+Anna", "Jan+Grietje", "Jan+Trijntje"});
  const Written wall(family);
  EXPECT_NE(wall.html.find("V0.3H"), std::string::npos) << "a bracket";
  EXPECT_EQ(elements_named(*wall.dom, "li").size(), 4u);
}

TEST(WallPage, InPiecesThatEndWithATileAndMakeTheWholeWall) {
  // Forty couples, each with a married child, the children of each two
  // couples married to each other's: many tiles wide, with lines across.
  std::vector<std::string> names, couples;
  for (int couple = 0; couple < 40; ++couple) {
    const std::string n = std::to_string(couple);
    names.insert(names.end(), {"Father" + n, "Mother" + n, "Son" + n, "Daughter" + n});
    couples.push_back("Father" + n + "+Mother" + n + ": Son" + n + " Daughter" + n);
    if (couple % 2 == 1) {
      const std::string before = std::to_string(couple - 1);
      couples.push_back("Son" + n + "+Daughter" + before);
      couples.push_back("Son" + before + "+Daughter" + n);
    }
  }
  const Family family = family_of(names, couples);
  const std::string whole = wall_page(family, LabelSet{}, Language::english);
  for (const std::size_t piece_size : {std::size_t{1}, std::size_t{2000}, whole.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece_size));
    std::vector<std::string> pieces;
    wall_pieces(family, LabelSet{}, Language::english, piece_size,
                [&pieces](std::string&& piece) { pieces.push_back(std::move(piece)); });
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      joined += pieces[i];
      if (i + 1 == pieces.size()) break;
      EXPECT_GE(pieces[i].size(), piece_size);
      EXPECT_TRUE(pieces[i].ends_with("</section>\r\n")) << "piece " << i;
    }
    EXPECT_EQ(joined, whole);
    if (piece_size == whole.size()) {
      EXPECT_EQ(pieces.size(), 1u);
    }
    if (piece_size == 1) {
      EXPECT_EQ(pieces.size(), elements_named(*Written(family).dom, "section").size() + 1)
          << "a piece a tile, and the end of the page";
    }
  }
}

TEST(WallPage, ItsNameGivesWayToAPageOfThatName) {
  Family family = family_of({"Jan"}, {});
  EXPECT_EQ(wall_file_name(family), "family.htm");
  family.people[0].page = "family.htm";
  EXPECT_EQ(wall_file_name(family), "family-index.htm");
}

}  // namespace
}  // namespace kinlist
