#include "people/person_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
      {"Jan De Vries", "Jan", "De Vries", "De"},
      {"Maria de la Cruz", "Maria", "de la Cruz", "de la"},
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
  std::vector<std::string> names = {"Jan de Vries",     "Anna van Dam",  "Klaas Mulder",
                                    "Grietje Vriesema", "Anna de Vries", "Ate Hoekstra"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return name_sort_key(split_name(a)) < name_sort_key(split_name(b));
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Anna van Dam", "Ate Hoekstra", "Klaas Mulder",
                                             "Anna de Vries", "Jan de Vries", "Grietje Vriesema"}));
}

}  // namespace
}  // namespace kinlist
