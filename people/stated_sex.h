#pragma once

#include <cstddef>
#include <optional>

#include "people/family_draft.h"
#include "people/page_reading.h"

// Each person's sex, where the pages say it in words (people/sex_words.h)
// bound to that one person, in the draft of the family
// (people/family_draft.h): the words of a person's own page in its title,
// its first <H1> and its life-event lines (the lines before the first
// section that give a birth, baptism, death or burial); the words of an
// entry of the parents, "married with" or children sections (its text,
// the text of its links among it) for the person it names; and the label
// or heading "father" or "mother" of a parents entry for its parent.
// Nothing else says a sex: not narrative, residence or documents lines,
// not a link's title, not a given name, a pronoun or the parents' order.

namespace kinlist::build {

// The statements of the title, heading and life-event lines of each
// person's page, for its person.
void read_page_sexes(FamilyDraft& draft);

// The statements of the entries of one page, fed one by one in the page's
// order.
class EntrySexes {
 public:
  // The entry at `at`, which names `node`; none where it names no one.
  void read(FamilyDraft& draft, const PageEntry& entry, std::size_t node, const PagePlace& at);

 private:
  std::optional<Sex> heading_;  // of a parents line that is only "father" or "mother"
};

// Once people are merged, each person's sex: the one that every statement
// of them gives. Where statements disagree, no sex, and a doubt at the
// first of each.
void settle_sexes(FamilyDraft& draft);

}  // namespace kinlist::build
