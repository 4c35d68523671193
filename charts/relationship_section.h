#pragma once

#include <memory>
#include <string>

#include "charts/relationship_words.h"
#include "pages/language_words.h"
#include "people/family.h"
#include "people/relationship.h"

namespace kinlist {

class PathNames;

// The sections of the charts that say how each person is related to the
// person from whom every chart counts (the root), in one language. The
// root's walk up is taken once, and each person of the paths is written
// in HTML once, for every section that names them.
class RelationshipSections {
 public:
  RelationshipSections(const Family& family, PersonIndex root, Language language);
  ~RelationshipSections();
  RelationshipSections(const RelationshipSections&) = delete;
  RelationshipSections& operator=(const RelationshipSections&) = delete;

  // The section of `person`'s chart: a sentence for each thing that joins
  // them to the root, the nearest first, each followed by the path that
  // shows it: the nearest common ancestors and the line down from them to
  // each of the two, or the marriage that joins them; every person with
  // their life span and linked to their chart; then the count of the
  // further ways it does not tell. On the root's own chart it says that
  // the charts count from them.
  std::string section_of(PersonIndex person);

 private:
  const Family& family_;
  Language language_;
  RelationshipFinder finder_;
  BloodTerms terms_;
  std::unique_ptr<PathNames> names_;
};

}  // namespace kinlist
