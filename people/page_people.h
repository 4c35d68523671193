#pragma once

#include <vector>

#include "people/family_draft.h"
#include "people/page_reading.h"

// The pages as the first step of the build sees them (people/family_draft.h),
// and the people whose pages they are.

namespace kinlist::build {

// The draft of the pages: in their name order, each a person's page, an
// event page or a blank template (people/family_builder.h says which), a
// blank template noted as a doubt; and for each person's page its person,
// with the birth and death of a life span at the end of its title, the
// life events of its lines before the first section or rule (which replace
// the title's; of two lines the first counts), its date label (their birth
// date where the birth agrees with it, filling in the month and day), and
// its residence lines.
FamilyDraft draft_of_pages(std::vector<PageReading> pages);

// Names each person with a page, once the entries are read: by their
// page's title, else its heading (either without a life span at its end),
// else the first of the texts with the most words that the entries linking
// the page give, else the file name without its date label; a title or
// heading longer than max_name_bytes cut there, and said in
// draft.left_out.
void name_page_people(FamilyDraft& draft);

}  // namespace kinlist::build
