#include "wall_families.h"

#include <map>
#include <sstream>

namespace kinlist::testing {

const std::vector<WallFamily>& wall_families() {
  static const std::vector<WallFamily> families = {
      {"three generations, people who married in with their own parents",
       {"Wiebe", "Jeltje", "Douwe", "Aukje", "Sjoerd", "Geesje", "Pieter", "Hendrikje", "Gerrit",
        "Antje", "Jan", "Trijntje", "Klaas", "Marten", "Sytske"},
       {"Wiebe+Jeltje: Douwe Sjoerd Trijntje", "Douwe+Aukje: Pieter Jan", "Gerrit+Antje: Hendrikje",
        "Pieter+Hendrikje: Klaas", "Sjoerd+Geesje: Marten Sytske"},
       true,
       {}},
      {"a parent alone, a childless couple, a couple without a line up",
       {"Harmen", "Grietje", "Jacob", "Maaike", "Willem", "Lijsbeth"},
       {"Harmen: Grietje Jacob", "Jacob+Maaike", "Willem+Lijsbeth: Harmen"},
       true,
       {}},
      {"first cousins who married",
       {"Jacob", "Maaike", "Geesje", "Sjoerd", "Trijntje", "Willem", "Pieter", "Grietje", "Anna"},
       {"Jacob+Maaike: Geesje Trijntje", "Geesje+Sjoerd: Pieter", "Trijntje+Willem: Grietje",
        "Pieter+Grietje: Anna"},
       false,
       {}},
      {"cousins once removed who married, across generations",
       {"Root", "Rootwife", "Ann", "Bob", "Arne", "Bea", "Carl", "Dora", "Dirk", "Eva", "Fred"},
       {"Root+Rootwife: Ann Bob", "Ann+Arne: Carl", "Bob+Bea: Dora", "Dora+Dirk: Eva",
        "Carl+Eva: Fred"},
       false,
       {"Carl"}},
      {"a remarriage, with half-siblings on both sides",
       {"Jan", "Grietje", "Hendrikje", "Klaas", "Pieter", "Anna", "Willem", "Sjoukje"},
       {"Jan+Grietje: Pieter Anna", "Jan+Hendrikje: Willem", "Hendrikje+Klaas: Sjoukje"},
       false,
       {}},
      {"two brothers who married two sisters, and a family without a tie to them",
       {"Hessel", "Tetje", "Ype", "Folkert", "Oene", "Baukje", "Minke", "Rinske", "Auke", "Nynke",
        "Lolkje", "Durk", "Wietske", "Jorrit"},
       {"Hessel+Tetje: Ype Folkert", "Oene+Baukje: Minke Rinske", "Ype+Minke: Auke",
        "Folkert+Rinske: Nynke Lolkje", "Durk+Wietske: Jorrit"},
       false,
       {}},
  };
  return families;
}

Family family_of(const std::vector<std::string>& names, const std::vector<std::string>& couples) {
  Family family;
  std::map<std::string, PersonIndex> index;
  for (const std::string& name : names) {
    index[name] = family.people.size();
    Person person;
    person.page = name + ".htm";
    person.name.whole = name;
    family.people.push_back(person);
  }
  for (const std::string& text : couples) {
    std::istringstream words(text);
    std::string partners;
    words >> partners;
    if (partners.ends_with(':')) partners.pop_back();
    Couple couple;
    const std::size_t plus = partners.find('+');
    couple.first = index.at(partners.substr(0, plus));
    if (plus != std::string::npos) couple.second = index.at(partners.substr(plus + 1));
    for (std::string child; words >> child;) couple.children.push_back(index.at(child));
    const CoupleIndex at = family.couples.size();
    family.people[couple.first].partner_in.push_back(at);
    if (couple.second) family.people[*couple.second].partner_in.push_back(at);
    for (const PersonIndex child : couple.children) family.people[child].child_of.push_back(at);
    family.couples.push_back(couple);
  }
  return family;
}

}  // namespace kinlist::testing
