#pragma once

#include <cstdint>
#include <vector>

#include "people/family.h"

namespace kinlist {

// Whether each person may still be alive in the given year: no death (or
// burial) is known, and they were born (or baptised) less than 110 years
// before it. Where no year of their own is known, the years of their
// parents, partners and children stand in, taken as late as they allow (50
// years after a parent, 20 after a partner, 15 before a child), so that no
// one who may be alive is missed; a person of whom nothing gives a year may
// be alive.
std::vector<bool> may_be_living(const Family& family, std::int32_t current_year);

}  // namespace kinlist
