#include "people/person_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"

namespace kinlist {
namespace {

TEST(PersonNamesTest, GivenNamesAndSurnameWithItsPrefixWrittenOnce) {
  struct Case {
    const char* name;
    const char* given;
    const char* surname;
    const char* prefix;
  };
  const std::vector<Case> cases = {
      {"Jan Pieters de Vries", "Jan Pieters", "de Vries", "de"},
      {"Jan  van der  Berg", "Jan", "van der Berg", "van der"},
      {"Maria de la Cruz", "Maria", "de la Cruz", "de la"},
      {"Johann von der Heide", "Johann", "von der Heide", "von der"},
      // The prefix is the words in small letters; one written with a
      // capital is part of the surname.
      {"Marie-Th\xC3\xA9r\xC3\xA8se de La Fontaine", "Marie-Th\xC3\xA9r\xC3\xA8se",
       "de La Fontaine", "de"},
      {"Pieter Van der Elst", "Pieter", "Van der Elst", ""},
      {"Th\xC3\xA9r\xC3\xA8se De Clercq", "Th\xC3\xA9r\xC3\xA8se", "De Clercq", ""},
      {"Louis d'Artois", "Louis", "d'Artois", "d'"},
      {"Louis d\xE2\x80\x99"
       "Artois",
       "Louis",
       "d\xE2\x80\x99"
       "Artois",
       "d\xE2\x80\x99"},
      {"Jan D'Hondt", "Jan", "D'Hondt", ""},
      // A surname in capitals, wherever it stands.
      {"DUBOIS H\xC3\xA9l\xC3\xA8ne", "H\xC3\xA9l\xC3\xA8ne", "DUBOIS", ""},
      {"Pierre-Marie LEF\xC3\x88VRE", "Pierre-Marie", "LEF\xC3\x88VRE", ""},
      {"Jean de LA FONTAINE", "Jean", "de LA FONTAINE", "de"},
      {"Anna WIEBES Hoekstra", "Anna Hoekstra", "WIEBES", ""},
      {"J.W. Bos", "J.W.", "Bos", ""},
      {"JAN DE VRIES", "JAN", "DE VRIES", ""},
      // A surname not known.
      {"Anna Elisabetha N.N.", "Anna Elisabetha", "", ""},
      {"Trijntje NN", "Trijntje", "", ""},
      {"Antje Ates Hoekstra", "Antje Ates", "Hoekstra", ""},
      {"Jantje Kamp", "Jantje", "Kamp", ""},
      {"Hendrikje Bos", "Hendrikje", "Bos", ""},
      // Patronymics without a family name stay whole.
      {"Douwe Wiebes", "Douwe Wiebes", "", ""},
      {"Sytske Jans", "Sytske Jans", "", ""},
      {"Pieter Jansz", "Pieter Jansz", "", ""},
      {"Aukje", "Aukje", "", ""},
      {"de Vries", "de Vries", "", ""},
  };
  for (const Case& c : cases) {
    const PersonName name = split_name(c.name);
    EXPECT_EQ(name.given, c.given) << c.name;
    EXPECT_EQ(name.surname, c.surname) << c.name;
    EXPECT_EQ(name.surname_prefix, c.prefix) << c.name;
  }
}

// The last word of a name without a prefix, by what the family says of
// the person's parents.
TEST(PersonNamesTest, APatronymicHoldsAParentsGivenName) {
  struct Case {
    const char* name;
    std::vector<std::string_view> parents;
    bool family_has_patronymics;
    const char* surname;  // empty: the name stays whole, as given names
    LastWord last_word;
  };
  using enum LastWord;
  const std::vector<Case> cases = {
      {"Douwe Wiebes", {"Aukje Sipkes", "Wiebe Douwes de Vries"}, true, "", patronymic_of_parent},
      {"Trijntje Klazes", {"Klaas Willems Mulder"}, false, "", patronymic_of_parent},
      {"Maaike Harmens", {"Harm Jans Smit"}, false, "", patronymic_of_parent},
      {"Jan Harmen Klazes", {"Klaas"}, false, "", patronymic_of_parent},
      {"Hans Olsen", {"Ole Hansen"}, false, "", patronymic_of_parent},
      {"Kari Olsdatter", {"Ole Hansen"}, false, "", patronymic_of_parent},
      // A parent who bears the word passes it on as a surname.
      {"Peter Johnson", {"John Johnson", "Hannah"}, true, "Johnson", plain},
      {"Rosalie Delcroix", {"Louis DELCROIX"}, true, "Delcroix", plain},
      // Parents not both known: the family's custom decides two words.
      {"Sytske Jans", {}, true, "", patronymic_by_family},
      {"Jan Harms", {"Pieter Bos"}, true, "", patronymic_by_family},
      {"Sytske Jans", {}, false, "Jans", surname_like_patronymic},
      {"Jan Harms", {"Pieter Bos", "Aaltje Kamp"}, true, "Harms", surname_like_patronymic},
      {"Hendrik Gerrits Wiebes", {}, true, "Wiebes", surname_like_patronymic},
      {"Jantje Kamp", {}, true, "Kamp", plain},
      {"Sytske JANS", {"Jan"}, true, "JANS", plain},
  };
  for (const Case& c : cases) {
    const NameSplit split = read_name(c.name, {c.parents, c.family_has_patronymics});
    // The parents' given names that a caller knows read as the names give them.
    std::vector<std::string> given;
    for (const std::string_view parent : c.parents) given.push_back(split_name(parent).given);
    const NameSplit with_given =
        read_name(c.name, {c.parents, c.family_has_patronymics, {given.begin(), given.end()}});
    EXPECT_EQ(with_given.name, split.name) << c.name;
    EXPECT_EQ(with_given.last_word, split.last_word) << c.name;
    const std::string name = c.name;
    const std::string surname = c.surname;
    EXPECT_EQ(split.name.surname, surname) << name;
    EXPECT_EQ(split.name.given,
              surname.empty() ? name : name.substr(0, name.size() - surname.size() - 1))
        << name;
    EXPECT_EQ(split.last_word, c.last_word) << name;
  }
  EXPECT_EQ(read_name("Douwe Wiebes", {{"Aukje Sipkes", "Wiebe"}, true}).parent, 1u);
}

// Whether a family's names show patronymics: a word after the first that
// holds a parent's given name, where no parent bears it.
TEST(PersonNamesTest, ANameThatHoldsAPatronymic) {
  EXPECT_EQ(patronymic_parent("Wiebe Douwes de Vries", {"Douwe Wiebes", "Aukje Sipkes"}), 0u);
  EXPECT_EQ(patronymic_parent("Jan Pieters de Vries", {"Aukje", "Pieter Sjoerds de Vries"}), 1u);
  for (const auto& [name, parent] :
       std::vector<std::pair<const char*, const char*>>{{"Peter Johnson", "John Johnson"},
                                                        {"Wiebe Douwes", ""},
                                                        {"Douwe Wiebes", "Wiebes"},
                                                        {"Sytske JANS", "Jan"},
                                                        {"Jan Wauters", "Jan-Baptist Wauters"}}) {
    std::vector<std::string_view> parents;
    if (*parent != '\0') parents.push_back(parent);
    EXPECT_EQ(patronymic_parent(name, parents), std::nullopt) << name;
  }
}

TEST(PersonNamesTest, TextsThatNameNoOne) {
  for (const char* text : {"", "?", "N.N.", "NN", "father", "Mother", "NAME", "Onbekend", "1810",
                           "not found yet", "(see below)"}) {
    EXPECT_TRUE(names_no_one(text)) << text;
  }
  for (const char* text : {"Sytske Jans", "de Vries", "\xC3\x89mile", "Jan", "N. Bos"}) {
    EXPECT_FALSE(names_no_one(text)) << text;
  }
}

// Every placeholder of the table, of every language, names no one, in any
// letter case and with a colon after it; every patronymic ending leaves a
// name of two words whole.
TEST(PersonNamesTest, TheWordsOfEveryLanguageAreRead) {
  for (const Meaning meaning :
       {Meaning::unknown_name, Meaning::father, Meaning::mother, Meaning::name_placeholder}) {
    for (const std::string_view word : words_of(meaning)) {
      EXPECT_TRUE(names_no_one(word)) << word;
      EXPECT_TRUE(names_no_one(ascii_lowered(word) + ":")) << word;
    }
  }
  for (const std::string_view ending : words_of(Meaning::patronymic_ending)) {
    const std::string name = "Douwe Pier" + std::string(ending);
    EXPECT_EQ(split_name(name).surname, "") << name;
  }
}

TEST(PersonNamesTest, SortedBySurnamePassingOverItsPrefix) {
  std::vector<std::string> names = {"Jan de Vries",           "Anna van Dam",     "Klaas Mulder",
                                    "Grietje Vriesema",       "Anna de Vries",    "Ate Hoekstra",
                                    "Pieter Van der Elst",    "Petrus De Clercq", "Louis d'Artois",
                                    "Jacques de La Fontaine", "DUBOIS Antoine",   "Frans Elsen"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return name_sort_key(split_name(a)) < name_sort_key(split_name(b));
  });
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Louis d'Artois", "Anna van Dam", "Petrus De Clercq", "DUBOIS Antoine",
                "Frans Elsen", "Ate Hoekstra", "Jacques de La Fontaine", "Klaas Mulder",
                "Pieter Van der Elst", "Anna de Vries", "Jan de Vries", "Grietje Vriesema"}));
}

}  // namespace
}  // namespace kinlist
