#include "charts/chart_showing.h"

#include <string_view>
#include <unordered_map>

namespace kinlist {

std::vector<std::optional<PersonIndex>> chart_showing(const Family& family) {
  std::unordered_map<std::string_view, PersonIndex> person_pages;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    if (!family.people[person].page.empty())
      person_pages.emplace(family.people[person].page, person);
  }
  std::vector<std::optional<PersonIndex>> showing(family.people.size());
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const Person& who = family.people[person];
    if (!who.page.empty()) {
      showing[person] = person;
      continue;
    }
    const auto namer = person_pages.find(who.name_from.page);
    if (namer != person_pages.end()) showing[person] = namer->second;
  }
  return showing;
}

}  // namespace kinlist
