#pragma once

// A made-up family of small pages, for the growth of the people paths with
// the number of pages.

#include <cstdint>

#include "bench/family_pages.h"

namespace kinlist::bench {

// `page_count` pages, each a title with a life span, a parents section of
// two links to the parents' pages (among the pages before it, as lineage()
// chooses them; the first pages have none) and one documents line. Every
// link leads to a page, but for `broken_links` of them, spread evenly over
// the pages, that name a page that is not there: the parent's page name
// with a letter left out. The pages in ascending order of their names.
std::vector<FamilyPage> make_small_family(std::uint64_t seed, int page_count, int broken_links = 0);

}  // namespace kinlist::bench
