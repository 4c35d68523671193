#pragma once

#include "people/family_draft.h"

// The people written on several pages made one (people/namesakes.h says
// which), in the draft of the family (people/family_draft.h).

namespace kinlist::build {

// Sets each node's merged_into; gives the person merged into the events
// they lack of the others, the notes of the others where they have no page
// of their own, and every entry that names them; and turns every statement
// to the people merged into. The doubts of the merge join the draft's.
void merge_people(FamilyDraft& draft);

}  // namespace kinlist::build
