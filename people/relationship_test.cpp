#include "people/relationship.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family_sketch.h"

namespace kinlist {
namespace {

using testing::FamilySketch;

std::string names(const FamilySketch& sketch, const std::vector<PersonIndex>& people,
                  const char* between) {
  std::string text;
  for (const PersonIndex person : people) {
    if (!text.empty()) text += between;
    text += sketch.name(person);
  }
  return text;
}

// A tie as "ANCESTORS: LINE TO A | LINE TO B", "half" after the ancestors
// of a half relation.
std::string described(const FamilySketch& sketch, const KinTie& tie) {
  return names(sketch, tie.ancestors, "+") + (tie.half ? " half" : "") + ": " +
         names(sketch, tie.line_a, " ") + " | " + names(sketch, tie.line_b, " ");
}

// Every tie, nearest first, joined by "; ", then "N more" for the further
// ways not told, then the marriage.
std::string described(const FamilySketch& sketch, const Relationship& relation) {
  std::string text;
  for (const KinTie& tie : relation.ties) {
    if (!text.empty()) text += "; ";
    text += described(sketch, tie);
  }
  if (relation.more_ways > 0) text += "; " + std::to_string(relation.more_ways) + " more";
  if (relation.marriage) {
    const MarriageLink& link = *relation.marriage;
    if (!text.empty()) text += "; ";
    switch (link.kind) {
      case MarriageLink::Kind::spouse:
        text += "spouse";
        break;
      case MarriageLink::Kind::spouses_relative:
        text += "relative of the spouse " + sketch.name(link.spouse) + ", " +
                described(sketch, link.tie);
        break;
      case MarriageLink::Kind::relatives_spouse:
        text += "spouse of the relative " + sketch.name(link.spouse) + ", " +
                described(sketch, link.tie);
        break;
    }
  }
  return text.empty() ? "not related" : text;
}

struct Case {
  const char* label;
  std::vector<std::string> family;
  const char* a;
  const char* b;
  const char* ties;
};

// Anna's parents Jan and Grietje are second cousins: Geesje and Trijntje,
// their grandmothers, are sisters.
const std::vector<std::string> cousins_who_married = {
    "Jacob+Maaike: Geesje Trijntje",
    "Sjoerd+Geesje: Pieter",
    "Pieter+Hendrikje: Jan",
    "Willem+Trijntje: Klaas",
    "Klaas+Aukje: Grietje",
    "Jan+Grietje: Anna Piet",
    "Anna+Hendrik",
};

// X's sons Y and Z are the fathers of the cousins P and R; each married a
// great-grandchild of the other. So P and R are first cousins by their
// fathers, and the nearest lines of both run through someone who is the
// ancestor of both (Y and Z), further from the other.
const std::vector<std::string> fathers_married_each_others_great_grandchildren = {
    "X: Y Z", "Y: U1", "U1: U2", "U2: U3", "Z: V1", "V1: V2", "V2: V3", "Y+V3: P", "Z+U3: R",
};

// A and B are first cousins by their fathers, and their mothers' lines
// meet again and again, each line up to the ancestors apart from the
// other's: K1 and L1 are the parents of A's great-grandparent R1 and of
// B's grandparent Q2; K2 and L2 of R2 and R3, both great-grandparents of
// A, and of B's great-grandparent S2; K3 and L3 of V1 and of T1, further
// up; K4 and L4 of V2 and of W1, further still.
const std::vector<std::string> cousins_in_many_ways = {
    "G+H: F1 F2", "F1+M1: A",     "F2+M2: B",        "P1+P2: M1",    "R1+R2: P1",
    "R3+R4: P2",  "V1+V2: R4",    "Q1+Q2: M2",       "S1+S2: Q1",    "T1+T2: S1",
    "W1: T2",     "K1+L1: R1 Q2", "K2+L2: R2 R3 S2", "K3+L3: V1 T1", "K4+L4: V2 W1",
};

const Case cases[] = {
    {"a parent", {"F+M: A"}, "A", "F", "F: A | "},
    {"a child", {"F+M: A"}, "F", "A", "F:  | A"},
    {"siblings", {"F+M: A B"}, "A", "B", "F+M: A | B"},
    {"half-siblings by their father", {"F+M: A", "F+N: B"}, "A", "B", "F half: A | B"},
    {"half-siblings by their mother", {"F+M: A", "G+M: B"}, "B", "A", "M half: B | A"},
    {"a sibling whose other parent no page names is no half-sibling",
     {"F+M: A", "F: B"},
     "A",
     "B",
     "F: A | B"},
    {"first cousins", {"G+H: P Q", "P+X: A", "Q+Y: B"}, "A", "B", "G+H: P A | Q B"},
    {"a nephew", {"G+H: P Q", "Q+Y: B"}, "P", "B", "G+H: P | Q B"},
    {"double first cousins: two brothers married two sisters",
     {"G1+H1: P1 P2", "G2+H2: Q1 Q2", "P1+Q1: A", "P2+Q2: B"},
     "A",
     "B",
     "G1+H1: P1 A | P2 B; G2+H2: Q1 A | Q2 B"},
    {"the child of second cousins to a common ancestor: twice a great-great-grandchild",
     cousins_who_married, "Jacob", "Anna",
     "Jacob:  | Geesje Pieter Jan Anna; Jacob:  | Trijntje Klaas Grietje Anna"},
    {"second cousins who married", cousins_who_married, "Jan", "Grietje",
     "Jacob+Maaike: Geesje Pieter Jan | Trijntje Klaas Grietje; spouse"},
    {"the father of the child of second cousins is also her second cousin once removed",
     cousins_who_married, "Anna", "Jan",
     "Jan: Anna | ; Jacob+Maaike: Trijntje Klaas Grietje Anna | Geesje Pieter Jan"},
    {"siblings whose parents are second cousins are siblings first", cousins_who_married, "Anna",
     "Piet", "Jan+Grietje: Anna | Piet"},
    {"first cousins by the nearest lines, and again by two longer ones",
     fathers_married_each_others_great_grandchildren, "P", "R",
     "X: Y P | Z R; Y: P | U1 U2 U3 R; Z: V1 V2 V3 P | R"},
    {"the nearest ways whole, then three further relationships, nearest first, and the count of "
     "the ways beyond them: another of a relationship told, one further off",
     cousins_in_many_ways, "A", "B",
     "G+H: F1 A | F2 B; K1+L1: R1 P1 M1 A | Q2 M2 B; K2+L2: R2 P1 M1 A | S2 Q1 M2 B; "
     "K3+L3: V1 R4 P2 M1 A | T1 S1 Q1 M2 B; 2 more"},
    {"told from the other side, the further ways are the same", cousins_in_many_ways, "B", "A",
     "G+H: F2 B | F1 A; K1+L1: Q2 M2 B | R1 P1 M1 A; K2+L2: S2 Q1 M2 B | R2 P1 M1 A; "
     "K3+L3: T1 S1 Q1 M2 B | V1 R4 P2 M1 A; 2 more"},
    {"a line that passes an ancestor of both is no further way: the mother of half-siblings "
     "is the sister of one's father",
     {"X: F M", "F+M: A", "N+M: B"},
     "A",
     "B",
     "M half: A | B"},
    {"one person has no relationship to themselves", {"F+M: A"}, "A", "A", "not related"},
    {"two families with no tie between them", {"F+M: A", "X+Y: B"}, "A", "B", "not related"},
    {"a spouse", {"A+B: C"}, "A", "B", "spouse"},
    {"the sibling of the spouse",
     {"A+S", "P+Q: S T"},
     "A",
     "T",
     "relative of the spouse S, P+Q: S | T"},
    {"the spouse of a grandchild",
     {"A+B: C", "C+D: E", "E+W"},
     "A",
     "W",
     "spouse of the relative E, A:  | C E"},
    {"the nearer of two marriages",
     {"G+H: A K", "K: N", "N+W", "A: C", "C+W"},
     "A",
     "W",
     "spouse of the relative C, A:  | C"},
    {"the spouse of a spouse's relative is not related",
     {"A+S", "P+Q: S T", "T+W"},
     "A",
     "W",
     "not related"},
};

TEST(RelationshipTest, FindsTheNearestTiesFirstThenTheOthersAndTheMarriage) {
  for (const Case& test : cases) {
    const FamilySketch sketch(test.family);
    const Relationship relation = relationship(sketch.family(), sketch[test.a], sketch[test.b]);
    EXPECT_EQ(described(sketch, relation), test.ties) << test.label;
    EXPECT_EQ(relation.related(), std::string(test.ties) != "not related") << test.label;
  }
}

// One finder for one person gives every other person what the pair gives,
// whatever the order in which it is asked.
TEST(RelationshipTest, OneFinderForEveryoneGivesWhatEachPairGives) {
  for (const auto* family : {&cousins_who_married, &cousins_in_many_ways,
                             &fathers_married_each_others_great_grandchildren}) {
    const FamilySketch sketch(*family);
    const std::size_t people = sketch.family().people.size();
    for (PersonIndex a = 0; a < people; ++a) {
      RelationshipFinder finder(sketch.family(), a);
      for (PersonIndex b = people; b-- > 0;) {
        const Relationship alone = relationship(sketch.family(), a, b);
        const Relationship found = finder.relationship_of(b);
        const std::string pair = sketch.name(a) + " and " + sketch.name(b);
        EXPECT_EQ(found.ties, alone.ties) << pair;
        EXPECT_EQ(found.more_ways, alone.more_ways) << pair;
        EXPECT_EQ(found.marriage, alone.marriage) << pair;
      }
    }
  }
}

TEST(RelationshipTest, ParentLinksInALoopEndTheWalk) {
  // A page error: A and B each name the other as parent.
  const FamilySketch sketch({"A: B", "B: A"});
  const Relationship relation = relationship(sketch.family(), sketch["A"], sketch["B"]);
  EXPECT_EQ(described(sketch, relation), "A:  | B; B: A | ");
}

TEST(RelationshipTest, TheRootIsTheGreatestPageOfAPerson) {
  FamilySketch sketch({"1898_jan+1900_grietje: 1926_anna", "1926_anna+hendrik"});
  Family family = sketch.family();
  family.people[sketch["hendrik"]].page.clear();
  EXPECT_EQ(family_root(family), sketch["1926_anna"]);
  EXPECT_EQ(person_with_page(family, "1898_jan.htm"), sketch["1898_jan"]);
  EXPECT_EQ(person_with_page(family, "hendrik.htm"), std::nullopt);
  EXPECT_EQ(person_with_page(family, ""), std::nullopt);
  EXPECT_EQ(family_root(Family{}), std::nullopt);
}

}  // namespace
}  // namespace kinlist
