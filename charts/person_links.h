#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

// Each person as the charts name them (append_person: the name, linked to
// their chart where they have a page, the life span and the small link to
// their page), made once for a family and kept. A family's charts name the
// same people again and again (an ancestor in the pedigree of each of their
// descendants, a child in the way down of each of their ancestors), and
// making those words anew each time reads the person's name, dates and page
// from all over the people model, which costs most where the model no
// longer fits the processor's caches.
class PersonLinks {
 public:
  // The words of `language`.
  PersonLinks(const Family& family, Language language);

  // Appends what append_person(html, family, person, language) appends.
  void append(std::string& html, PersonIndex person);

 private:
  struct Made {
    std::size_t start = 0;
    std::size_t size = 0;  // 0 until made: a person's words are never empty
  };

  const Family& family_;
  Language language_;
  // The words of every person made so far, one after the other.
  std::string words_;
  std::vector<Made> made_;
};

}  // namespace kinlist
