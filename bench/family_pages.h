#pragma once

// A made-up family directory for the benchmarks: date-labelled pages with
// parents, residence and documents sections, long and short lines, CR LF
// and LF line ends. The same seed gives the same pages, byte for byte, on
// every machine (the random numbers come from std::mt19937_64, whose
// sequence is fixed by the standard, and from no std:: distribution).

#include <cstdint>
#include <string>
#include <vector>

namespace kinlist::bench {

struct FamilyPage {
  std::string name;   // e.g. "1850-03-12_smit_jan.htm"
  std::string bytes;  // the whole file
};

struct FamilyShape {
  int page_count = 601;
  // Pages of about big_page_bytes; the others lie between small_page_bytes
  // and medium_page_bytes, most of them towards the small end.
  int big_page_count = 3;
  std::size_t small_page_bytes = 2 * 1024;
  std::size_t medium_page_bytes = 30 * 1024;
  std::size_t big_page_bytes = 1024 * 1024;
  // Pages of medium_page_bytes to four times that, in percent of the others.
  int between_page_percent = 3;
  // Every page a person's, with its narrative in its residence section
  // (where the people model reads it as a note, and the index counts it as
  // lines of info) rather than after its sections, and the parents of each
  // page among the pages before it (see lineage() in family_people.h), so
  // that the earliest people have hundreds of descendants.
  bool text_heavy = false;
};

// The text-heavy family: 601 pages of 2 to 30 KB and four of 1 MB, about
// 10.9 MB in all, with the traits of `text_heavy`.
FamilyShape text_heavy_shape();

// The pages in ascending order of their names. In the bench family the page
// with the greatest name has a full six-generation ancestry among the
// others, so that the chart of its index fills every column.
std::vector<FamilyPage> make_family(std::uint64_t seed, const FamilyShape& shape = {});

}  // namespace kinlist::bench
