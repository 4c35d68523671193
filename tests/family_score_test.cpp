// The scorer of the families against their answer keys, on a key and a
// tree in memory: each fault that kinlist's reading can make counts in
// its dimension, and only there.

#include "family_score.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "answer_key.h"
#include "gramps_tree.h"

namespace kinlist::testing {
namespace {

TEST(AnswerKeyTest, DatesAreComparedAsGrampsShowsThem) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"14 MAR 1898", "1898-03-14"},
      {"4 APR 1852", "1852-04-04"},
      {"MAR 1898", "1898-03-00"},
      {"1898", "1898"},
      {"ABT 1765", "about 1765"},
      {"BEF 1790", "before 1790"},
      {"AFT 4 APR 1852", "after 1852-04-04"},
      {"BET 1800 AND MAY 1805", "between 1800 and 1805-05-00"},
  };
  for (const auto& c : cases) EXPECT_EQ(as_gramps_shows(c.key), c.shown) << c.key;
  for (const char* wrong : {"1er janvier 1820", "14 Mar 1898", "ABT", "BET 1800", "32 MAR 1898x"}) {
    EXPECT_THROW(as_gramps_shows(wrong), std::runtime_error) << wrong;
  }
}

TEST(AnswerKeyTest, AStatementItCannotReadIsNamedByItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"person a: A\n  sex X\n", "answer key, line 2: not a statement of a person"},
      {"# a comment\n\nfamily a + b\n", "no one in the key is a"},
      {"person a: A\n  birth 1er mai 1820\n", "answer key, line 2: a month the key does not know"},
      {"person a: A\nperson a: B\n", "answer key, line 2: a second person a"},
      {"  child a\n", "answer key, line 1: a statement outside a record"},
      {"person a: A\n  surname Vries\n  prefix de\n", "does not begin with its prefix"},
  };
  for (const auto& c : cases) {
    try {
      read_answer_key(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

// A father, a mother with a married name, a daughter without a page, and
// a second daughter whom kinlist gave to the father alone.
const char* const family_key = R"(person piet: Pieter Van der Elst
  given Pieter
  surname Van der Elst
  sex M
  page 1830_pieter.htm
  birth 15 JUL 1830 | Ronse
person rosa: Rosalie Delcroix
  given Rosalie
  surname Delcroix
  married Van der Elst
  sex F
person sophie: Sophie
  given Sophie
  birth 10 MAY 1859 | Ronse
person anna: Anna
  given Anna
family piet + rosa
  marriage 22 APR 1857 | Doornik
  child sophie
  child anna
)";

GrampsPerson person(const std::string& id, const std::string& given, const std::string& surname,
                    const std::string& prefix = "") {
  GrampsPerson someone;
  someone.id = id;
  someone.given = given;
  someone.surname = surname;
  someone.prefix = prefix;
  someone.gender = "unknown";
  return someone;
}

TEST(FamilyScoreTest, EachFaultCountsInItsDimension) {
  GrampsTree tree;
  // Pieter, found by his page though his name reads otherwise; the
  // prefix is filed apart, his birth place taken with the words before it.
  tree.people.push_back(person("I1", "Pieter", "Elst", "Van der"));
  tree.people.back().pages = {"1830_pieter.htm", "1857_wedding.htm"};
  tree.people.back().events["birth"] = {"1830-07-15", "de kerk te Ronse"};
  // Rosalie, read as a patronymic, with no married name and a sex the
  // key has.
  tree.people.push_back(person("I2", "Rosalie Delcroix", ""));
  tree.people.back().gender = "female";
  // Sophie, with the fuller date lost, and a second Sophie invented.
  tree.people.push_back(person("I3", "Sophie", ""));
  tree.people.back().events["birth"] = {"1859", "Ronse"};
  tree.people.push_back(person("I4", "Sophie", ""));
  // Anna, her list number kept in her name, and a sex the key has not.
  tree.people.push_back(person("I5", "2. Anna", ""));
  tree.people.back().gender = "male";
  // The couple with the wife as husband; Anna with the father alone.
  tree.families.push_back({"F1", "I2", "I1", {"1857-04-22", "Doornik"}, {"I3"}});
  tree.families.push_back({"F2", "I1", "", {}, {"I4", "I5"}});

  const auto dimensions = score_family(read_answer_key(family_key), tree);
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"people found", 4, 5}, {"given names", 2, 4}, {"surnames", 2, 4}, {"married names", 0, 1},
      {"sexes", 1, 3},        {"dates", 2, 3},       {"places", 2, 3},   {"parents", 3, 4},
      {"children", 1, 3},     {"couples", 0, 2},
  };
  ASSERT_EQ(dimensions.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, right, total] = expected[i];
    EXPECT_EQ(dimensions[i].name, name);
    EXPECT_EQ(dimensions[i].right, right) << name << "\n" << score_table(dimensions);
    EXPECT_EQ(dimensions[i].total, total) << name << "\n" << score_table(dimensions);
  }
}

}  // namespace
}  // namespace kinlist::testing
