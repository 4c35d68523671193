#pragma once

#include <string>

#include "pages/language_words.h"
#include "people/family.h"
#include "people/relationship.h"

namespace kinlist {

// The section of a person's chart that says how they are related to the
// person from whom every chart counts (the root): a sentence for each
// thing that joins them, the nearest first, each followed by the path
// that shows it: the nearest common ancestors and the line down from them
// to each of the two, or the marriage that joins them; every person with
// their life span and linked to their chart. On the root's own chart it
// says that the charts count from them. `finder` is the root's.
std::string relationship_section(const Family& family, RelationshipFinder& finder,
                                 PersonIndex person, Language language);

}  // namespace kinlist
