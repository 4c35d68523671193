#pragma once

#include <string_view>
#include <vector>

#include "people/family.h"

namespace kinlist {

// The people that a name given on the command line means: the person whose
// page it is; else everyone whose name it is, as the charts write it
// ("Anna Grietje de Vries") or as their index does ("Vries, Anna Grietje
// de"), in the pages' order. Names are compared byte for byte.
std::vector<PersonIndex> people_named(const Family& family, std::string_view name);

}  // namespace kinlist
