#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "people/family.h"
#include "people/page_reading.h"

// The family while build_family() (people/family_builder.h) makes it, a
// step at a time:
// 1. people/page_people.h: the pages in their name order, what each page
//    is, and the person of each person's page with what the page says of
//    their life;
// 2. people/entry_reading.h: the people without a page that the entries
//    name, and who each entry says is whose parent, spouse or child;
// 3. people/page_people.h again: the names of the people with a page, now
//    that the entries that link them are known;
// 4. people/people_merge.h: the people written on several pages made one;
// 5. people/stated_sex.h: each person's sex, where the words bound to them
//    say it (read from the titles and life-event lines before step 2, from
//    the entries in it);
// 6. people/couples.h: the couples with their children, and the pages that
//    disagree;
// 7. people/family_names.h: the names split into given names and surnames,
//    now that each person's parents are known (before, each name is split
//    on its own);
// 8. people/family_builder.cpp: the family in its order, with indices of
//    its own.
// Pages, people and couples are named here by their place in the draft's
// vectors.

namespace kinlist::build {

// No page, person or couple.
inline constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

enum class PageKind { event, person, blank_template };

struct DraftPage {
  PageReading reading;
  PageKind kind = PageKind::event;
  std::size_t node = none;  // the person of a person's page
};

// A person as one page or one entry gives them, before the people written
// on several pages are made one.
struct PersonNode {
  std::size_t page = none;       // their own page; none for a person without a page
  std::size_t stated_on = none;  // the page whose entry names a person without a page
  // The page that the name of that entry links and the folder does not
  // hold; empty where it links none.
  std::string missing_page;
  Person person;
  std::vector<std::string> names;  // every name they go by
  // Once people are merged: the person they are one with, who stands for
  // them (themselves where none).
  std::size_t merged_into = none;
  // Once couples are made: the couple of the parents their own page names.
  std::size_t own_family = none;
};

// The entries of a person's page, each as what it states: the page's
// person `child` names `parent` in the parents section; the page's person
// `from` names `to` in the married section; the page's person `parent`
// names `child` in the children section.
struct ParentStatement {
  std::size_t child, parent;
  PagePlace at;
  std::string label;  // the entry's label, "Vater" of "Vater: ..."; empty for none
};
struct SpouseStatement {
  std::size_t from, to;
  std::optional<Event> marriage;
  std::vector<std::size_t> event_pages;  // the wedding's pages
  PagePlace at;
  std::size_t page;
  // Its number among the entries of the page's married section (from 1),
  // those that name no one among them.
  std::size_t number = 0;
};
struct ChildStatement {
  std::size_t parent, child;
  PagePlace at;
  // The number of the page's marriage whose children a line of the section
  // introduces ("from the first marriage:", people/marriage_lines.h); 0
  // where no such line stands above the child.
  std::size_t marriage = 0;
};
// A text bound to one person that says their sex in words: a title, a
// life-event line, an entry (people/stated_sex.h).
struct SexStatement {
  std::size_t node;
  Sex sex;
  PagePlace at;
};

struct DraftCouple {
  Couple couple;  // its people and event pages by their places in the draft
  // The page and line that first state it, in the pages' order.
  std::pair<std::size_t, std::int32_t> first_stated;
};

struct FamilyDraft {
  std::vector<DraftPage> pages;  // in the pages' name order
  std::unordered_map<std::string, std::size_t> page_of;
  // The people of the person's pages in the pages' order, then the people
  // without a page in the order the entries name them.
  std::vector<PersonNode> nodes;
  std::vector<ParentStatement> parent_statements;
  std::vector<SpouseStatement> spouse_statements;
  std::vector<ChildStatement> child_statements;
  std::vector<SexStatement> sex_statements;
  std::vector<DraftCouple> couples;
  std::vector<FamilyDoubt> doubts;
  // What the bounds of family.h left out of names, titles and namesakes;
  // what the pages' readers left out stands in each page's reading.
  std::vector<LeftOut> left_out;

  // The page of that file name; none where the folder holds no such page.
  std::size_t page_index(const std::string& file) const {
    const auto found = page_of.find(file);
    return found == page_of.end() ? none : found->second;
  }
};

// The indexes, each once, in the order of their first place: a list that
// many statements add to is made unique once, at a cost linear in its
// length.
inline void keep_first_of_each(std::vector<std::size_t>& indexes) {
  std::unordered_set<std::size_t> seen;
  std::erase_if(indexes, [&](std::size_t index) { return !seen.insert(index).second; });
}

}  // namespace kinlist::build
