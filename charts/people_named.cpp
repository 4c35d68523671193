#include "charts/people_named.h"

#include "charts/chart_html.h"
#include "charts/charts_index.h"

namespace kinlist {

std::vector<PersonIndex> people_named(const Family& family, std::string_view name) {
  std::vector<PersonIndex> named;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    if (!name.empty() && family.people[person].page == name) return {person};
  }
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Person& who = family.people[person];
    if (shown_name(who) == name || index_form(who) == name) named.push_back(person);
  }
  return named;
}

}  // namespace kinlist
