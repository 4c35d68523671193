#pragma once

#include "people/family_draft.h"

// The entries of the person's pages, read into the draft of the family
// (people/family_draft.h).

namespace kinlist::build {

// For each entry of each person's page, in the pages' order: the person it
// names (the person whose page its name links first, else a person without
// a page made of its name and of a life span right after it, unless it
// names no one), and what it states of them: a parent (the first two of
// the parents section; a third is a doubt and names no one), a spouse with
// the marriage the rest of the entry gives, or a child. The rest of the
// entry of a person without a page gives their life events, and the other
// clauses are their note. A line of the married section that names no one
// but links event pages adds them to the spouse above it; a line of the
// children section that introduces the children of a marriage ("from the
// first marriage:", people/marriage_lines.h) names no one and gives the
// children below it that marriage's number; any other line that names no
// one is a note of the page's person where it has two words or more. The
// sex that each entry states of the person it names is read on the way
// (people/stated_sex.h).
void read_entries(FamilyDraft& draft);

}  // namespace kinlist::build
