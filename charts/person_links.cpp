#include "charts/person_links.h"

#include "charts/chart_html.h"

namespace kinlist {

PersonLinks::PersonLinks(const Family& family, Language language)
    : family_(family), language_(language), made_(family.people.size()) {}

void PersonLinks::append(std::string& html, PersonIndex person) {
  Made& made = made_[person];
  if (made.size == 0) {
    made.start = words_.size();
    append_person(words_, family_, person, language_);
    made.size = words_.size() - made.start;
  }
  html.append(words_, made.start, made.size);
}

}  // namespace kinlist
