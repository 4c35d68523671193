/*
 * Answers single questions about a family by building a one-off finder or scanning the people in
 * index order, keeping nothing between calls.
 */
#include "people/relationship.h"

#include "pages/page_list.h"

namespace kinlist {

Relationship relationship(const Family& family, PersonIndex a, PersonIndex b) {
  // The constructor walks up from a and a's spouses each time; for many b, keep one finder.
  return RelationshipFinder(family, a).relationship_of(b);
}

std::optional<PersonIndex> family_root(const Family& family) {
  std::optional<PersonIndex> root;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const std::string& page = family.people[person].page;
    if (page.empty()) continue;
    // Where neither page name is less, the earlier person stays root.
    if (!root || page_name_less(family.people[*root].page, page)) root = person;
  }
  return root;
}

std::optional<PersonIndex> person_with_page(const Family& family, std::string_view page) {
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    // People without a page hold an empty one, so an empty `page` must match no one.
    if (!page.empty() && family.people[person].page == page) return person;
  }
  return std::nullopt;
}

}  // namespace kinlist
