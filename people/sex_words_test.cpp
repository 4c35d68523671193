#include "people/sex_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "people/entry_text.h"

namespace kinlist {
namespace {

struct WordsCase {
  std::string text;
  bool male;
  bool female;
};

// The words count as whole words in any letter case; a word inside
// another, or joined to one by a hyphen, does not.
TEST(SexWordsTest, TheWordsSayASexAsWholeWordsOnly) {
  const std::vector<WordsCase> cases = {
      {"geboren 9 oktober 1798 te Ronse, zoon van Pieter", true, false},
      {"Born 1794, DAUGHTER OF Hugh Roberts", false, true},
      {"n\xC3\xA9"
       "e 1797, fille d'Antoine Dubois",
       false, true},
      {"n\xC3\xA9 1791, fils naturel de Fran\xC3\xA7oise", true, false},
      {"geb. 1795, Sohn des Johann Adam", true, false},
      {"Catharina Baert, zijn weduwe", false, true},
      {"John Jones, widower, 1827", true, false},
      {"Rebecca Miller, Witwe", false, true},
      {"Ann Roberts, his first wife", false, true},
      {"Jeanne MARTIN, son \xC3\x89POUSE, vers 1790", false, true},
      {"l'\xC3\xA9poux de Marie", true, false},
      {"the husband of Ann, the widow of Hugh", true, true},
      {"Peter Johnson, 1830", false, false},
      {"Pierre, filleul de Jean", false, false},
      {"inhum\xC3\xA9 au P\xC3\xA8re-Lachaise", false, false},
      {"his stepson of 1850; Stieftochter", false, false},
      {"the widowed mother", false, false},
      {"Hans Sohnlein, Tochtermann", false, false},
  };
  for (const WordsCase& test : cases) {
    const SexWords said = sex_words_in(test.text);
    EXPECT_EQ(said.male, test.male) << test.text;
    EXPECT_EQ(said.female, test.female) << test.text;
  }
}

struct LabelCase {
  std::string text;
  Section section;
  std::optional<Sex> label;
  std::optional<Sex> heading;
};

// "father" and "mother" with a colon label the parents entry they begin
// or, alone on a line, head the entry below; without the colon, or in
// another section, they say nothing.
TEST(SexWordsTest, FatherAndMotherLabelOrHeadAParentsEntry) {
  const std::vector<LabelCase> cases = {
      {"p\xC3\xA8re : Claude LEF\xC3\x88VRE, vigneron", Section::parents, Sex::male, {}},
      {"Mutter: Maria Barbara Hess", Section::parents, Sex::female, {}},
      {"vader: Joos Baert, landbouwer", Section::parents, Sex::male, {}},
      {"MOTHER: Ann", Section::parents, Sex::female, {}},
      {"Moeder:", Section::parents, {}, Sex::female},
      {"p\xC3\xA8re :", Section::parents, {}, Sex::male},
      {"Vater", Section::parents, {}, {}},
      {"p\xC3\xA8re inconnu", Section::parents, {}, {}},
      {"Vaderlandt, Jan", Section::parents, {}, {}},
      {"father: Jan", Section::children, {}, {}},
  };
  // Each entry with its form read, as the build reads it.
  auto read = [](Section section, const std::string& text, std::vector<EntryLink> links = {}) {
    PageEntry entry;
    entry.section = section;
    entry.line = 1;
    entry.text = text;
    entry.links = std::move(links);
    std::vector<PageEntry> entries{entry};
    build::read_entry_forms(entries);
    return entries.front();
  };
  for (const LabelCase& test : cases) {
    const PageEntry entry = read(test.section, test.text);
    EXPECT_EQ(parent_label_sex(entry), test.label) << test.text;
    EXPECT_EQ(parent_heading_sex(entry), test.heading) << test.text;
  }
  // A linked placeholder heads nothing.
  const PageEntry linked = read(Section::parents, "Vater:", {{".htm", 0, 6}});
  EXPECT_EQ(parent_heading_sex(linked), std::nullopt);
}

}  // namespace
}  // namespace kinlist
