#pragma once

#include <string>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The chart page of an event page (a wedding, a letter, a move): no
// pedigree, but its title linked to the page itself and the people it
// links, each with their chart.
std::string event_chart(const Family& family, const LabelSet& labels, const EventPage& event,
                        Language language);

}  // namespace kinlist
