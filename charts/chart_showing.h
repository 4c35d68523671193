#pragma once

#include <optional>
#include <vector>

#include "people/family.h"

namespace kinlist {

// For each person, the person whose chart shows them: themselves where they
// have a page; for someone without a page, the relative whose page names
// them first, where that page is a person's page; else no one.
std::vector<std::optional<PersonIndex>> chart_showing(const Family& family);

}  // namespace kinlist
