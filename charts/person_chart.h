#pragma once

#include <string>
#include <string_view>

#include "charts/chart_ties.h"
#include "charts/couple_lines.h"
#include "charts/person_links.h"
#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// What the charts of one family share, each made once for the folder: the
// ties they follow, and the people and couples as they name them, in the
// words of `language` and with `labels`.
struct ChartParts {
  ChartParts(const Family& family, const LabelSet& labels, Language language)
      : ties(family), people(family, language), couples(family, labels, language) {}

  ChartTies ties;
  PersonLinks people;
  CoupleLines couples;
};

// The chart page of a person who has a page: a heading with their name,
// life span and page, the event pages that link them, the way up to
// `generations` generations (the pedigree, under the chart label of
// kinlist.txt) as nested lists, and the way down: each partner with the
// marriage and its pages, and the children, three generations deep, as
// nested lists; then `relation_section`, the HTML that says how the person
// is related to the family (charts/relationship_section.h). Its words are
// of `language`, its labels as `labels` gives them. The ties it follows and
// the people and couples it names come from `parts`, kept for all the
// charts of the family (made with the same labels and language).
std::string person_chart(const Family& family, const LabelSet& labels, PersonIndex person,
                         int generations, Language language, ChartParts& parts,
                         std::string_view relation_section = {});

}  // namespace kinlist
