#include "charts/relationship_words.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "family_sketch.h"

namespace kinlist {
namespace {

using testing::FamilySketch;
using Words = std::array<const char*, language_count>;

constexpr Language languages[] = {Language::english, Language::dutch, Language::french,
                                  Language::german};

struct BloodCase {
  int generations_a;
  int generations_b;
  bool half;
  std::optional<Sex> sex;
  Words words;  // in English, Dutch, French, German
};

const BloodCase blood_cases[] = {
    {1, 0, false, Sex::female, {"the mother", "de moeder", "la mère", "die Mutter"}},
    {4,
     0,
     false,
     std::nullopt,
     {"the great-great-grandparent", "de betovergrootouder", "l'arrière-arrière-grand-parent",
      "der Ururgroßelternteil"}},
    {4,
     0,
     false,
     Sex::male,
     {"the great-great-grandfather", "de betovergrootvader", "l'arrière-arrière-grand-père",
      "der Ururgroßvater"}},
    {6,
     0,
     false,
     std::nullopt,
     {"the great-great-great-great-grandparent", "de voorouder in de 6e generatie",
      "l'arrière-arrière-arrière-arrière-grand-parent", "der Ururururgroßelternteil"}},
    {0,
     2,
     false,
     Sex::female,
     {"the granddaughter", "de kleindochter", "la petite-fille", "die Enkelin"}},
    {0,
     5,
     false,
     Sex::male,
     {"the great-great-great-grandson", "de achterachterachterkleinzoon",
      "l'arrière-arrière-arrière-petit-fils", "der Urururenkel"}},
    {1,
     1,
     false,
     std::nullopt,
     {"the sibling", "de broer of zus", "le frère ou la sœur", "das Geschwister"}},
    {1,
     1,
     true,
     Sex::male,
     {"the half-brother", "de halfbroer", "le demi-frère", "der Halbbruder"}},
    {1,
     1,
     true,
     std::nullopt,
     {"the half-sibling", "de halfbroer of halfzus", "le demi-frère ou la demi-sœur",
      "das Halbgeschwister"}},
    {2,
     1,
     false,
     std::nullopt,
     {"the parent's sibling", "de oom of tante", "l'oncle ou la tante",
      "der Onkel oder die Tante"}},
    {3,
     1,
     false,
     Sex::female,
     {"the great-aunt", "de oudtante", "la grand-tante", "die Großtante"}},
    {5,
     1,
     false,
     Sex::male,
     {"the great-great-great-uncle", "de broer van een voorouder in de 4e generatie",
      "l'arrière-arrière-grand-oncle", "der Ururgroßonkel"}},
    {1,
     2,
     false,
     std::nullopt,
     {"the sibling's child", "de neef of nicht", "le neveu ou la nièce",
      "der Neffe oder die Nichte"}},
    {1,
     3,
     false,
     Sex::male,
     {"the great-nephew", "de kleinzoon van een broer of zus", "le petit-neveu", "der Großneffe"}},
    {2,
     2,
     false,
     std::nullopt,
     {"the first cousin", "de volle neef of nicht", "le cousin germain ou la cousine germaine",
      "der Cousin oder die Cousine"}},
    {3,
     2,
     false,
     std::nullopt,
     {"the parent's cousin", "de volle neef of nicht van een ouder",
      "le cousin germain ou la cousine germaine d'un parent",
      "der Cousin oder die Cousine eines Elternteils"}},
    {4,
     2,
     false,
     Sex::female,
     {"the grandparent's cousin", "de volle nicht van een grootouder",
      "la cousine germaine d'un grand-parent", "die Cousine eines Großelternteils"}},
    {2,
     3,
     false,
     Sex::male,
     {"the cousin's son", "de zoon van een volle neef of nicht",
      "le fils d'un cousin germain ou d'une cousine germaine",
      "der Sohn eines Cousins oder einer Cousine"}},
    {4,
     3,
     false,
     std::nullopt,
     {"the second cousin once removed", "de achterneef of achternicht van een ouder",
      "le cousin issu de germain ou la cousine issue de germain d'un parent",
      "der Cousin oder die Cousine zweiten Grades eines Elternteils"}},
    {3,
     4,
     false,
     Sex::female,
     {"the second cousin once removed", "de dochter van een achterneef of achternicht",
      "la fille d'un cousin issu de germain ou d'une cousine issue de germain",
      "die Tochter eines Cousins oder einer Cousine zweiten Grades"}},
    {4,
     4,
     false,
     Sex::male,
     {"the third cousin", "de achterachterneef", "le cousin issu d'issu de germain",
      "der Cousin dritten Grades"}},
    {6,
     6,
     false,
     std::nullopt,
     {"the 5th cousin", "de achterachterachterachterneef of achterachterachterachternicht",
      "le cousin au 5e degré ou la cousine au 5e degré", "der Cousin oder die Cousine 5. Grades"}},
    {5,
     8,
     false,
     std::nullopt,
     {"the 4th cousin 3 times removed",
      "het achterkleinkind van een achterachterachterneef of achterachterachternicht",
      "l'arrière-petit-enfant d'un cousin au 4e degré ou d'une cousine au 4e degré",
      "das Urenkelkind eines Cousins oder einer Cousine 4. Grades"}},
};

TEST(RelationshipWordsTest, NamesATieOfBloodInEachLanguage) {
  for (const BloodCase& test : blood_cases) {
    for (std::size_t language = 0; language < language_count; ++language) {
      EXPECT_EQ(blood_term(test.generations_a, test.generations_b, test.half, test.sex,
                           languages[language])
                    .the,
                test.words[language])
          << test.generations_a << " and " << test.generations_b << " generations, "
          << test.words[0];
    }
  }
  for (const auto& [cousins, words] :
       {std::pair{12, "the 12th cousin"}, std::pair{21, "the 21st cousin"},
        std::pair{22, "the 22nd cousin"}, std::pair{23, "the 23rd cousin"}}) {
    EXPECT_EQ(blood_term(cousins + 1, cousins + 1, false, std::nullopt, Language::english).the,
              words);
  }
}

struct MarriageCase {
  std::vector<std::string> family;
  const char* a;
  const char* b;
  Words words;
};

const MarriageCase marriage_cases[] = {
    {{"Jan(m)+Grietje(f): Anna"},
     "Jan",
     "Grietje",
     {"the wife", "de echtgenote", "l'épouse", "die Ehefrau"}},
    {{"Jan(m)&Grietje(f): Anna"},
     "Grietje",
     "Jan",
     {"the partner", "de partner", "le compagnon", "der Partner"}},
    {{"A(m)+S(f)", "P+Q: S T(f)"},
     "A",
     "T",
     {"the sister-in-law", "de schoonzus", "la belle-sœur", "die Schwägerin"}},
    {{"A+B: C(m)", "C+W(f)"},
     "A",
     "W",
     {"the daughter-in-law", "de schoondochter", "la belle-fille", "die Schwiegertochter"}},
    {{"A+S(f)", "G(m)+H: S"},
     "A",
     "G",
     {"the father-in-law", "de schoonvader", "le beau-père", "der Schwiegervater"}},
    {{"F+M(f): A", "M+W(m)"},
     "A",
     "W",
     {"the stepfather", "de stiefvader", "le beau-père", "der Stiefvater"}},
    {{"A+S", "S+X: C(f)"},
     "A",
     "C",
     {"the stepdaughter", "de stiefdochter", "la belle-fille", "die Stieftochter"}},
    {{"A+B: C", "C+D: E(f)", "E+W(m)"},
     "A",
     "W",
     {"the husband of the granddaughter", "de echtgenoot van de kleindochter",
      "l'époux de la petite-fille", "der Ehemann der Enkelin"}},
    {{"A+B: C", "C+D: E", "E+W"},
     "A",
     "W",
     {"the spouse of the grandchild", "de echtgenoot van het kleinkind",
      "le conjoint du petit-enfant", "der Ehepartner des Enkelkindes"}},
    {{"A+B: C(f)", "C&W(m)"},
     "A",
     "W",
     {"the partner of the daughter", "de partner van de dochter", "le compagnon de la fille",
      "der Partner der Tochter"}},
    {{"G+H: P Q", "P: A", "Q+W"},
     "A",
     "W",
     {"the spouse of the parent's sibling", "de echtgenoot van de oom of tante",
      "le conjoint de l'oncle ou de la tante", "der Ehepartner des Onkels oder der Tante"}},
    {{"A(m)+S(f)", "G(m)+H: P", "P+Q: S"},
     "A",
     "G",
     {"the grandfather of the wife", "de grootvader van de echtgenote", "le grand-père de l'épouse",
      "der Großvater der Ehefrau"}},
    {{"A+S(m)", "G+H: S K", "K: L(f)"},
     "A",
     "L",
     {"the niece of the husband", "de nicht van de echtgenoot", "la nièce de l'époux",
      "die Nichte des Ehemanns"}},
};

TEST(RelationshipWordsTest, NamesTheMarriageThatJoinsTwoPeopleInEachLanguage) {
  for (const MarriageCase& test : marriage_cases) {
    const FamilySketch sketch(test.family);
    const Relationship relation = relationship(sketch.family(), sketch[test.a], sketch[test.b]);
    for (std::size_t language = 0; language < language_count; ++language) {
      const auto statements = kin_statements(sketch.family(), relation, languages[language]);
      ASSERT_EQ(statements.size(), 1u) << test.words[0];
      EXPECT_EQ(statements[0].term.the, test.words[language]) << test.words[0];
      EXPECT_EQ(statements[0].marriage, &*relation.marriage);
    }
  }
}

TEST(RelationshipWordsTest, SaysWhatBIsToAFirstThenWhatElse) {
  // Jan married his second cousin Grietje.
  const FamilySketch sketch({"Jacob+Maaike: Geesje Trijntje", "Sjoerd+Geesje: Pieter",
                             "Pieter+Hendrikje: Jan(m)", "Willem+Trijntje: Klaas",
                             "Klaas+Aukje: Grietje(f)", "Jan+Grietje: Anna"});
  const Relationship spouses = relationship(sketch.family(), sketch["Jan"], sketch["Grietje"]);
  const Relationship unrelated = relationship(sketch.family(), sketch["Sjoerd"], sketch["Aukje"]);
  // The same, were the pages to show further ways beside those told.
  Relationship one_more = spouses;
  one_more.more_ways = 1;
  Relationship more = spouses;
  more.more_ways = 12;
  const std::vector<std::string> expected[] = {
      {"Grietje is the wife of Jan.", "Grietje is also the second cousin of Jan.",
       "Aukje and Sjoerd are not related, as far as the pages tell.",
       "The pages show one more way in which Grietje and Jan are related.",
       "The pages show 12 more ways in which Grietje and Jan are related."},
      {"Grietje is de echtgenote van Jan.", "Grietje is ook de achternicht van Jan.",
       "Aukje en Sjoerd zijn niet verwant, voor zover de pagina's vertellen.",
       "De pagina's tonen nog één manier waarop Grietje en Jan verwant zijn.",
       "De pagina's tonen nog 12 manieren waarop Grietje en Jan verwant zijn."},
      {"Pour Jan, Grietje est l'épouse.",
       "Pour Jan, Grietje est aussi la cousine issue de germain.",
       "Aukje et Sjoerd ne sont pas apparentés, d'après les pages.",
       "Les pages montrent une autre façon dont Grietje et Jan sont apparentés.",
       "Les pages montrent 12 autres façons dont Grietje et Jan sont apparentés."},
      {"Grietje ist die Ehefrau von Jan.", "Grietje ist auch die Cousine zweiten Grades von Jan.",
       "Aukje und Sjoerd sind nicht verwandt, soweit die Seiten sagen.",
       "Die Seiten zeigen noch einen Weg, auf dem Grietje und Jan verwandt sind.",
       "Die Seiten zeigen noch 12 Wege, auf denen Grietje und Jan verwandt sind."},
  };
  auto name = [&](PersonIndex person) { return sketch.name(person); };
  for (std::size_t language = 0; language < language_count; ++language) {
    const auto statements = kin_statements(sketch.family(), spouses, languages[language]);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[1].tie, &spouses.ties[0]);
    const std::vector<std::string> said = {
        sentence_text(kin_sentence(spouses, statements[0], true, languages[language]), name),
        sentence_text(kin_sentence(spouses, statements[1], false, languages[language]), name),
        sentence_text(not_related_sentence(unrelated.a, unrelated.b, languages[language]), name),
        sentence_text(*more_ways_sentence(one_more, languages[language]), name),
        sentence_text(*more_ways_sentence(more, languages[language]), name)};
    EXPECT_EQ(said, expected[language]);
    EXPECT_EQ(more_ways_sentence(spouses, languages[language]), std::nullopt)
        << "no sentence where every way is told";
  }
  EXPECT_TRUE(kin_statements(sketch.family(), unrelated, Language::english).empty());
  // The people stand apart from the words, for a chart to link them.
  const Sentence sentence =
      kin_sentence(spouses, kin_statements(sketch.family(), spouses, Language::english)[0], true,
                   Language::english);
  const Sentence parts = {{"", sketch["Grietje"]},
                          {" is the wife of ", std::nullopt},
                          {"", sketch["Jan"]},
                          {".", std::nullopt}};
  EXPECT_EQ(sentence, parts);
}

TEST(RelationshipWordsTest, EveryWordHasItsFormAfterOf) {
  const Words of_the = {"of the great-grandparent", "van de overgrootouder",
                        "de l'arrière-grand-parent", "des Urgroßelternteils"};
  const Words of_the_child = {"of the child", "van het kind", "de l'enfant", "des Kindes"};
  for (std::size_t language = 0; language < language_count; ++language) {
    EXPECT_EQ(blood_term(3, 0, false, std::nullopt, languages[language]).of_the, of_the[language]);
    EXPECT_EQ(blood_term(0, 1, false, std::nullopt, languages[language]).of_the,
              of_the_child[language]);
  }
}

}  // namespace
}  // namespace kinlist
