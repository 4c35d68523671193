#pragma once

#include <string>

#include "people/family.h"

namespace kinlist {

// A date in GEDCOM's form: "14 MAR 1898", "MAR 1898", "1898", "ABT 1805",
// "BEF 1830", "AFT 1830", "BET 1840 AND 1845".
std::string gedcom_date(const Date& date);

}  // namespace kinlist
