#include "people/patronymics.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace kinlist {
namespace {

TEST(PatronymicsTest, ThePatronymicsOfAGivenName) {
  const std::vector<std::pair<std::string_view, std::string_view>> patronymics = {
      {"Jans", "Jan"},
      {"Jansen", "Jan"},
      {"Janssen", "Jan"},
      {"Jansz", "Jan"},
      {"Janszn", "Jan"},
      {"Janszoon", "Jan"},
      {"Jansdr", "Jan"},
      {"Jansdochter", "Jan"},
      {"Janse", "Jan"},
      {"Wiebes", "Wiebe"},
      {"Klazes", "Klaas"},
      {"Klaasz", "Klaas"},
      {"Harmens", "Harm"},
      {"Harmsen", "Harm"},
      {"Hendrikx", "Hendrik"},
      {"Hendricksz", "Hendrik"},
      {"Pietersz", "pieter"},
      {"Cornelisz", "Cornelis"},
      {"Nilsson", "Nils"},
      {"Larsdotter", "Lars"},
      {"Eriksdotter", "Erik"},
      {"Olsen", "Ole"},
      {"Olsdatter", "Ole"},
      {"Hansen", "Hans"},
      {"S\xC3\xB8rensen", "S\xC3\xB8ren"},
      {"Johnson", "John"},
  };
  for (const auto& [word, given] : patronymics) {
    EXPECT_TRUE(is_patronymic_of(word, given)) << word << " of " << given;
  }
  const std::vector<std::pair<std::string_view, std::string_view>> others = {
      {"Jans", "Jansje"}, {"Wauters", "Jan"}, {"Klaas", "Klaas"}, {"Delcroix", "Louis"},
      {"Sipkes", "Jan"},  {"Hess", "Jacob"},  {"s", "Jan"},       {"Bos", "B"},
  };
  for (const auto& [word, given] : others) {
    EXPECT_FALSE(is_patronymic_of(word, given)) << word << " of " << given;
  }
}

// The ending after at least three letters: a guess, for the names whose
// parents are not known.
TEST(PatronymicsTest, WordsThatEndLikeAPatronymic) {
  for (const std::string_view word : {"Jans", "Wiebes", "Pietersz", "JANSZOON", "Hendrikx",
                                      "Larsson", "Eriksdotter", "Olsdatter", "Dubois"}) {
    EXPECT_TRUE(ends_like_patronymic(word)) << word;
  }
  for (const std::string_view word : {"Bos", "Kamp", "Hoekstra", "Olsen", "s"}) {
    EXPECT_FALSE(ends_like_patronymic(word)) << word;
  }
}

}  // namespace
}  // namespace kinlist
