#pragma once

#include <optional>
#include <string_view>

#include "pages/labels.h"
#include "pages/language_words.h"

// The words that the charts write, from the table of languages, in the
// language of the charts. They hold no markup, so they go into a page as
// they are.

namespace kinlist {

// The language whose words all the labels of kinlist.txt are that it sets
// to a text of a language's (labels 4 to 9: "ouders", "gehuwd met",
// "kinderen", ...), those left at their default aside; nothing where they
// are no language's, or more than one's ("parents" alone is English or
// French).
std::optional<Language> language_of_labels(const LabelSet& labels);

// The language of the charts: the one asked for (--language), else the one
// of the labels, else English. Nothing depends on the locale.
Language charts_language(const LabelSet& labels, std::optional<Language> asked);

// The labels as the charts show them: each of those that the charts write
// (the spouses, the children and the chart's heading) that kinlist.txt
// leaves at its default in the charts' language ("gehuwd met").
LabelSet labels_in(const LabelSet& labels, Language language);

inline std::string_view chart_word(Meaning meaning, Language language) {
  return written_word(meaning, language);
}

}  // namespace kinlist
