#pragma once

#include <string>
#include <string_view>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The chart page of a person who has a page: a heading with their name,
// life span and page, the event pages that link them, the way up to
// `generations` generations (the pedigree, under the chart label of
// kinlist.txt) as nested lists, and the way down: each partner with the
// marriage and its pages, and the children, three generations deep, as
// nested lists; then `relation_section`, the HTML that says how the person
// is related to the family (charts/relationship_section.h). Its words are
// of `language`, its labels as `labels` gives them.
std::string person_chart(const Family& family, const LabelSet& labels, PersonIndex person,
                         int generations, Language language,
                         std::string_view relation_section = {});

}  // namespace kinlist
