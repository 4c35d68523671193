#pragma once

#include <string>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The charts' index, kinlist-charts/index.htm: the people by surname, the
// surname prefix passed over ("de Vries" under V, as Dutch and Flemish
// indexes have it), then given names, each with their life span, their
// chart and their page (a person without a page with the chart of the
// relative whose page names them), under a heading for each letter that a
// bar of letters links; the people without a surname after them; then the
// event pages in name order.
std::string charts_index(const Family& family, const LabelSet& labels, Language language);

// A person's name as the charts' index writes it: "Vries, Jan Pieters de";
// a name without a surname as it is.
std::string index_form(const Person& person);

}  // namespace kinlist
