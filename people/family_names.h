#pragma once

#include "people/family_draft.h"

// The names of the draft (people/family_draft.h) split into given names and
// surnames once each person's parents are known, for the patronymics that
// hold a parent's given name.

namespace kinlist::build {

// Each person's name split by read_name (people/person_names.h), given the
// names of their parents in the draft's couples and whether some name of
// the family is a patronymic of a parent's; a doubt for each name whose
// last word is read as a patronymic, or kept as a surname though it ends
// like one.
void split_names(FamilyDraft& draft);

}  // namespace kinlist::build
