#pragma once

// The people of the made-up families, and the names of their pages.

#include <string>
#include <vector>

#include "bench/dice.h"

namespace kinlist::bench {

struct FamilyMember {
  int year = 0;
  int month = 0;  // 0: only the year is known
  int day = 0;
  std::string surname;
  std::string given;
  bool female = false;
  int father = -1;  // index of a person with a page, or -1
  int mother = -1;
  bool has_parents_section = true;
  bool is_event = false;  // a page about an event, not a person
  std::string name;       // the page's file name, from give_names()
};

// "de vries" as "De Vries".
std::string capitalised(std::string text);
// "de vries" as "de_vries".
std::string underscored(std::string text);
std::string full_name(const FamilyMember& member);
// "1850-03-12", or "1850" when only the year is known.
std::string date_label(const FamilyMember& member);
// "12 March 1850", or "1850".
std::string written_date(const FamilyMember& member);

// Names every page by its date label and its names, with a number after
// them where two pages would have the same name.
void give_names(std::vector<FamilyMember>& members);

// `count` people in the order of their birth dates, from 1600 to 1990, more
// of them born each year as a family's branches multiply, with a father
// and a mother each among the people born 18 to 45 years before them (-1
// where the first years hold none). So every parent comes before the
// child, and the earliest people have most of the later ones among their
// descendants.
std::vector<FamilyMember> lineage(Dice& dice, int count);

// For each member, the members whose father or mother they are.
std::vector<std::vector<int>> children_of(const std::vector<FamilyMember>& members);

}  // namespace kinlist::bench
