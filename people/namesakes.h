#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/family.h"

// Which people written on several pages are one person. A person without a
// page is written as text wherever a page names them: "Sytske Jans" as
// Wiebe's wife on his page and as the mother on their son's page. Two such
// people, or one of them and a person with a page, are one where:
// - they have the same name (blanks collapsed; a person with a page goes by
//   the name of their title and by every text that links their page),
// - they are tied to the same family: partners of the same person, parents
//   of the same person, or children of the same person or of two partners,
// - nothing they say disagrees: not two years of birth or of death that
//   differ, not two entries of one page (a page names a person once), not
//   two people with a page;
// - and the match is one: a person who could be each of two others that
//   are not one person themselves (two sons named Wiebe, the first of whom
//   died young) is not merged with either.
// Every such match that is not made is a doubt, which the check reports.
// Only people tied to the same family are compared, and of those that one
// page states in one family no more than max_namesakes_on_a_page: a crowd
// of namesakes on a hostile page would otherwise cost the square of its
// size.
// Two people without a page whose entries link the same missing page are
// one, whatever their names; but not where the first of them is one with a
// person with a page by name and ties: the missing page alone cannot say
// that the second is that person too (it could make someone their own
// parent).

namespace kinlist {

struct NamesakeTie {
  enum class Kind { partner_of, parent_of, child_of };
  Kind kind = Kind::partner_of;
  std::size_t node = 0;

  bool operator==(const NamesakeTie&) const = default;
};

struct NamesakeNode {
  std::vector<std::string> names;
  bool has_page = false;
  std::string stated_on;  // the page whose entry names a person without a page
  std::optional<std::int32_t> birth_year;
  std::optional<std::int32_t> death_year;
  std::vector<NamesakeTie> ties;
  PagePlace at;  // the entry (or the page) that names them
  // The page that the entry's name links and the folder does not hold;
  // empty where it links none.
  std::string missing_page;
};

struct NamesakeMerge {
  // For each node, the node of the person it is merged into, who stands
  // for all who are one (itself where none).
  std::vector<std::size_t> merged_into;
  std::vector<FamilyDoubt> doubts;
  // For each page that states more than max_namesakes_on_a_page people of
  // one name in one family: the first of them, and how many are matched
  // with no one.
  std::vector<LeftOut> left_out;
};

NamesakeMerge merge_namesakes(const std::vector<NamesakeNode>& nodes);

}  // namespace kinlist
