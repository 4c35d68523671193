#pragma once

// The people model in short, for the tests of the family read from pages.

#include <string>
#include <vector>

#include "people/family.h"

namespace kinlist::testing {

// One line per person ("person NAME [PAGE] BIRTH-DEATH (m)", the page, years
// and sex where known), per couple ("couple FIRST + SECOND married (WEDDING PAGE):
// CHILDREN"), per event page ("event PAGE: PEOPLE") and per doubt ("doubt
// KIND at PAGE:LINE"), each in the family's order.
std::vector<std::string> family_summary(const Family& family);

}  // namespace kinlist::testing
