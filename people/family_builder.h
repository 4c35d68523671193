#pragma once

#include <vector>

#include "people/family.h"
#include "people/page_reading.h"

// The family from what every page says: who is a person, who is named by
// which entry, the people without a page made one where the family ties
// agree (people/namesakes.h), the couples and their children, the event
// pages, the sources, and the doubts and disagreements for the check. It is
// made in steps over a draft of the family (people/family_draft.h).
//
// - A page is a person's page when it has a parents section, or when the
//   name of an entry (its text before the first comma, bracket or
//   semicolon) links it. Other pages are event pages, kept with the people
//   they link. A blank template (a parents section that names no one but
//   links ".htm", a title without a lower-case letter, such as "NAME") is
//   neither.
// - The person of an entry is the first page of a person that its name
//   links; without one, its name names a person without a page, unless it
//   names no one (people/person_names.h). A life span in brackets right
//   after the name gives their years; "born ..." and "died ..." after it
//   their birth and death; the rest is a note of theirs (of a person
//   without a page only: a page says more of its own person).
// - The rest of a spouse's entry is the marriage's date, place and note; an
//   event page it links (or a line of the section that links only event
//   pages, such as "(the wedding)") is the wedding's page.
// - A person's name comes from the title of their page, with a life span at
//   its end read as birth and death; else from the first <H1>; else from
//   the longest text that entries linking the page use; else from the file
//   name without its date label. "born ..." and "died ..." lines before the
//   page's first section or rule give dates and places; the date label is
//   the birth date only where these agree with it.

namespace kinlist {

Family build_family(std::vector<PageReading> pages);

}  // namespace kinlist
