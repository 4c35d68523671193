#include "charts/chart_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kinlist {
namespace {

LabelSet labels_of(const char* parents, const char* married, const char* children) {
  LabelSet labels;
  labels.parents_label = parents;
  labels.married_label = married;
  labels.children_label = children;
  return labels;
}

// The labels that kinlist.txt sets tell the language where they are all
// one language's; the labels left at their default, and labels of no
// language, say nothing.
TEST(ChartWordsTest, TheLanguageOfTheLabels) {
  const struct {
    LabelSet labels;
    std::optional<Language> language;
  } cases[] = {
      {LabelSet{}, std::nullopt},
      {labels_of("ouders", "gehuwd met", "kinderen"), Language::dutch},
      {labels_of("Ouders", "spouses", "kinderen"), std::nullopt},
      {labels_of("ouders", "married with", "children"), Language::dutch},
      {labels_of("parents", "marié avec", "enfants"), Language::french},
      {labels_of("parents", "mari\xE9 avec", "enfants"), Language::french},  // windows-1252
      {labels_of("parents", "married with", "enfants"), Language::french},
      {labels_of("Eltern", "verheiratet mit", "Kinder"), Language::german},
      {labels_of("Eltern", "Ehepartner", "Nachkommen"), Language::german},
      {labels_of("parents", "spouses", "children"), Language::english},
      {labels_of("voorouders", "married with", "children"), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(language_of_labels(c.labels), c.language) << c.labels.parents_label;
  }
  // "parents" alone is English or French: English, the default, is chosen.
  EXPECT_EQ(charts_language(labels_of("parents", "married with", "children"), std::nullopt),
            Language::english);
  EXPECT_EQ(charts_language(labels_of("ouders", "gehuwd met", "kinderen"), Language::french),
            Language::french);
}

TEST(ChartWordsTest, ALabelLeftAtItsDefaultIsWrittenInTheChartsLanguage) {
  LabelSet labels;
  labels.children_label = "kroost";
  const LabelSet shown = labels_in(labels, Language::german);
  EXPECT_EQ(shown.married_label, "verheiratet mit");
  EXPECT_EQ(shown.children_label, "kroost");
  EXPECT_EQ(shown.chart_label, "Ahnentafel");
  EXPECT_EQ(shown.parents_label, labels.parents_label);
  EXPECT_EQ(labels_in(labels, Language::english).married_label, "married with");
}

}  // namespace
}  // namespace kinlist
