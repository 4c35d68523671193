#include "people/married_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinlist {
namespace {

// The birth name and the married name, each "GIVEN /SURNAME/", and the
// word that parts them; a text that gives no married name has its
// split_name() alone.
TEST(MarriedNamesTest, TheBirthNameAndTheMarriedNameOfOneText) {
  struct Case {
    const char* text;
    const char* birth;
    const char* married;
    const char* word;
  };
  const std::vector<Case> cases = {
      {"Mary Ann Jones, née Clarke", "Mary Ann /Clarke/", "Mary Ann /Jones/", "née"},
      {"Margaret Johnson, born Jones", "Margaret /Jones/", "Margaret /Johnson/", "born"},
      {"Eva Rosina Schäfer geb. Weber", "Eva Rosina /Weber/", "Eva Rosina /Schäfer/", "geb."},
      {"Rebecca Miller, geb. Kline", "Rebecca /Kline/", "Rebecca /Miller/", "geb."},
      // A surname ending like a patronymic is the surname all the same.
      {"Sarah Jones, NEE Evans", "Sarah /Evans/", "Sarah /Jones/", "NEE"},
      {"Anna de Vries, geb. Bos", "Anna /Bos/", "Anna /de Vries/", "geb."},
      {"Marie Dupont, née de La Fontaine", "Marie /de La Fontaine/", "Marie /Dupont/", "née"},
      {"Claudine LEFÈVRE épouse GIRAUD", "Claudine /LEFÈVRE/", "Claudine /GIRAUD/", "épouse"},
      {"Anna, geb. Becker", "Anna /Becker/", "", "geb."},
      // No surname after the word (a date, a place after "at", a placeholder,
      // more words than a surname has): the text is one name.
      {"Barbara, geb. 12.6.1790", "Barbara, geb. /12.6.1790/", "", ""},
      {"Hannah born at Ee", "Hannah born at /Ee/", "", ""},
      {"Jan Bos, geb. N.N.", "Jan Bos, geb. //", "", ""},
      {"née Clarke", "née /Clarke/", "", ""},
      {"Mary Clarke née", "Mary Clarke /née/", "", ""},
      {"Hugh Jones, born Holyhead Cemetery Road Nr", "Hugh Jones, born Holyhead Cemetery Road /Nr/",
       "", ""},
  };
  const auto shown = [](const PersonName& name) { return name.given + " /" + name.surname + "/"; };
  for (const Case& c : cases) {
    const NamesOfText names = names_of_text(c.text);
    EXPECT_EQ(shown(names.name), c.birth) << c.text;
    EXPECT_EQ(names.married ? shown(*names.married) : "", c.married) << c.text;
    EXPECT_EQ(names.word, c.word) << c.text;
  }
}

}  // namespace
}  // namespace kinlist
