#pragma once

#include "people/family_draft.h"

// The couples and their children that the statements of the draft
// (people/family_draft.h) make, once its people are merged.

namespace kinlist::build {

// The couples in the draft, each with where it is first stated: the
// parents each person's own page names (their own family; a parent alone
// where it names one), the marriages with their date, place and note and
// the wedding's pages, and the children of the children sections. A listed
// child goes into their own family where the listing parent is one of its
// parents; else into the marriage whose children a line above the child
// introduces ("from the first marriage:", the page's first married entry);
// else into the listing parent's couple with another parent who lists the
// child too (a child without a page named on both parents' pages); else
// into the listing parent's one couple with a partner; else to the parent
// alone, a doubt. Where the child's own page names other parents, that is
// a doubt.
void make_couples(FamilyDraft& draft);

// The doubts where a page names a parent whose page lists children but
// not this one, or a spouse with a page that does not list the marriage.
void note_disagreements(FamilyDraft& draft);

}  // namespace kinlist::build
