#pragma once

#include <string>

#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The chart page of a person who has a page: a heading with their name,
// life span and page, the event pages that link them, the way up to
// `generations` generations (the pedigree, under the chart label of
// kinlist.txt) as nested lists, and the way down: each partner with the
// marriage and its pages, and the children, three generations deep, as
// nested lists.
std::string person_chart(const Family& family, const LabelSet& labels, PersonIndex person,
                         int generations);

}  // namespace kinlist
