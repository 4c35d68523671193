#pragma once

// A family of the people model written as a few lines, one couple a line,
// for the tests of relationships: "Jacob+Maaike: Geesje Trijntje" is a
// married couple and their children, "Jan&Aaltje: Sjoukje" a couple that no
// page says married, "Jacob: Marten" a parent alone with a child.
// Every name is one person, with that name and the page "name.htm"; a name
// that ends in "(m)" or "(f)" (only where it first stands) is a man or a
// woman, the others have no sex.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "people/family.h"

namespace kinlist::testing {

class FamilySketch {
 public:
  explicit FamilySketch(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const std::size_t colon = line.find(':');
      const std::string parents = line.substr(0, colon);
      Couple couple;
      const std::size_t plus = parents.find_first_of("+&");
      couple.first = person(parents.substr(0, plus));
      if (plus != std::string::npos) {
        couple.second = person(parents.substr(plus + 1));
        couple.married = parents[plus] == '+';
      }
      const CoupleIndex index = family_.couples.size();
      std::istringstream children(colon == std::string::npos ? "" : line.substr(colon + 1));
      for (std::string child; children >> child;) {
        const PersonIndex who = person(child);
        couple.children.push_back(who);
        family_.people[who].child_of.push_back(index);
      }
      family_.people[couple.first].partner_in.push_back(index);
      if (couple.second) family_.people[*couple.second].partner_in.push_back(index);
      family_.couples.push_back(couple);
    }
  }

  const Family& family() const { return family_; }
  PersonIndex operator[](const std::string& name) const { return index_.at(name); }
  const std::string& name(PersonIndex person) const { return family_.people[person].name.whole; }

 private:
  PersonIndex person(std::string name) {
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::optional<Sex> sex;
    if (name.ends_with("(m)")) sex = Sex::male;
    if (name.ends_with("(f)")) sex = Sex::female;
    if (sex) name.resize(name.size() - 3);
    const auto [found, fresh] = index_.emplace(name, family_.people.size());
    if (fresh) {
      Person added;
      added.page = name + ".htm";
      added.name.whole = name;
      added.sex = sex;
      family_.people.push_back(added);
    }
    return found->second;
  }

  Family family_;
  std::map<std::string, PersonIndex> index_;
};

}  // namespace kinlist::testing
