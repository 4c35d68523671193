#include "made_up_family.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <random>
#include <set>

namespace kinlist::testing {
namespace {

constexpr std::array male_names = {
    "Jan",     "Pieter", "Klaas",  "Sjoerd",  "Douwe", "Gerrit",   "Willem",  "Jacob",
    "Hendrik", "Marten", "Wiebe",  "Harmen",  "Taeke", "Ype",      "Folkert", "Lieuwe",
    "Jelle",   "Hessel", "Sybren", "Reinder", "Oene",  "Tjalling", "Auke",    "Binne",
    "Durk",    "Eelke",  "Feike",  "Gosse",   "Haije", "Idzerd",   "Jorrit",  "Kornelis"};
constexpr std::array female_names = {
    "Anna",   "Grietje",  "Trijntje", "Geesje",  "Maaike",  "Hendrikje", "Antje",   "Sjoukje",
    "Jantje", "Aaltje",   "Baukje",   "Froukje", "Wietske", "Tetje",     "Lysbeth", "Jeltje",
    "Sytske", "Aukje",    "Ymkje",    "Rinske",  "Doutzen", "Eelkje",    "Fokje",   "Gatske",
    "Hiske",  "Iebeltje", "Janke",    "Klaske",  "Lolkje",  "Minke",     "Nynke",   "Oetske"};
constexpr std::array surnames = {
    "de Vries", "Visser",  "Smit",    "Mulder",       "Bos",      "Hoekstra", "Jansen",
    "Bakker",   "de Boer", "Meijer",  "Postma",       "Dijkstra", "van Dijk", "Kuipers",
    "Veenstra", "Wiersma", "Brouwer", "de Jong",      "Hofstra",  "Zijlstra", "de Haan",
    "Terpstra", "Bosma",   "Kramer",  "van der Meer", "Sikkema",  "Hiemstra", "Algra"};
constexpr std::array places = {"Dokkum",   "Leeuwarden", "Groningen", "Harlingen", "Sneek",
                               "Franeker", "Holwerd",    "Bolsward",  "Workum",    "Anjum"};
constexpr const char* months[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

struct Someone {
  std::string name;
  std::string given;
  std::string surname;
  bool female = false;
  int born = 0;
  int died = 0;  // 0 while alive
  int line = 0;  // the founding line; -1 for someone who married in
  int father = -1;
  int mother = -1;
  int generation = 0;
  bool page = true;
  std::string file;
  std::vector<int> spouses;
  std::vector<int> children;
};

class Maker {
 public:
  explicit Maker(std::uint64_t seed) : dice_(seed) {}

  std::vector<MadeUpPage> make(int people) {
    for (int line = 0; line < 3; ++line) {
      const int father = add(pick(male_names), surnames[static_cast<std::size_t>(line)], false,
                             1690 + 10 * line, line, 0);
      const char* given = pick(female_names);
      const int mother = add(given, pick(surnames), true, 1692 + 10 * line, -1, 0);
      marry(father, mother);
      couples_.push_back({father, mother});
    }
    // Generation by generation: each couple's children, then the children's
    // marriages, until there are enough people.
    for (std::size_t next = 0; next < couples_.size() && size() < people; ++next) {
      const auto [father, mother] = couples_[next];
      int count = 1 + static_cast<int>(below(4));
      count += below(3) == 0 ? 0 : 1;
      for (int child = 0; child < count && size() < people; ++child) add_child(father, mother);
      if (next + 1 == couples_.size() ||
          generation_of(couples_[next + 1]) > generation_of(couples_[next])) {
        marry_generation(generation_of(couples_[next]) + 1, people);
      }
    }
    return pages();
  }

 private:
  using Couple = std::pair<int, int>;

  std::uint64_t below(std::uint64_t n) { return dice_() % n; }
  template <typename Table>
  const char* pick(const Table& table) {
    return table[below(table.size())];
  }
  int size() const { return static_cast<int>(people_.size()); }
  int generation_of(const Couple& couple) const {
    return people_[static_cast<std::size_t>(couple.first)].generation;
  }
  Someone& at(int person) { return people_[static_cast<std::size_t>(person)]; }

  // A name no one else has: another given name where it is taken.
  std::string unique_name(std::string given, const std::string& middle, const std::string& surname,
                          bool female) {
    for (int tries = 0;; ++tries) {
      std::string name = given + (middle.empty() ? "" : " " + middle) + " " + surname;
      if (tries > 64) name += " " + std::to_string(tries);
      if (taken_.insert(name).second) return name;
      given = female ? pick(female_names) : pick(male_names);
    }
  }

  int add(const std::string& given, const std::string& surname, bool female, int born, int line,
          int generation, const std::string& middle = "") {
    Someone person;
    person.name = unique_name(given, middle, surname, female);
    person.given = given;
    person.surname = surname;
    person.female = female;
    person.born = born;
    person.died = born + 40 + static_cast<int>(below(50)) <= 2024
                      ? born + 40 + static_cast<int>(below(50))
                      : 0;
    person.line = line;
    person.generation = generation;
    people_.push_back(person);
    return size() - 1;
  }

  void marry(int a, int b) {
    at(a).spouses.push_back(b);
    at(b).spouses.push_back(a);
  }

  void add_child(int father, int mother) {
    const bool female = below(2) == 0;
    // Copies: adding a person moves the others.
    const Someone dad = at(father);
    const int born = std::max(dad.born, at(mother).born) + 22 + static_cast<int>(below(18));
    const int child = add(female ? pick(female_names) : pick(male_names), dad.surname, female, born,
                          dad.line, dad.generation + 1, dad.given + (female ? "sdochter" : "s"));
    at(child).father = father;
    at(child).mother = mother;
    at(father).children.push_back(child);
    at(mother).children.push_back(child);
  }

  // Someone from outside for `person`, a page of their own for some, their
  // parents (without pages) for some of those.
  int outsider_for(int person) {
    const Someone own = at(person);  // a copy: adding a person moves the others
    const bool female = !own.female;
    const char* given = female ? pick(female_names) : pick(male_names);
    const char* surname = pick(surnames);
    const int born = own.born - 3 + static_cast<int>(below(7));
    const int spouse = add(given, surname, female, born, -1, own.generation);
    at(spouse).page = below(2) == 0;
    if (at(spouse).page && below(3) == 0) {
      const std::string family_name = at(spouse).surname;
      const int father =
          add(pick(male_names), family_name, false, at(spouse).born - 30, -1, own.generation - 1);
      const char* wife = pick(female_names);
      const int mother =
          add(wife, pick(surnames), true, at(spouse).born - 27, -1, own.generation - 1);
      at(father).page = at(mother).page = false;
      marry(father, mother);
      at(spouse).father = father;
      at(spouse).mother = mother;
      at(father).children.push_back(spouse);
      at(mother).children.push_back(spouse);
    }
    return spouse;
  }

  // A cousin of the same line and sex `female`, unmarried, of generation
  // `generation`, not a sibling; or -1.
  int cousin_for(int person, int generation, bool female) {
    for (int tries = 0; tries < 40; ++tries) {
      const int other = static_cast<int>(below(people_.size()));
      const Someone& o = at(other);
      if (o.line != at(person).line || o.female != female || o.generation != generation ||
          !o.spouses.empty() || o.father < 0 || o.father == at(person).father) {
        continue;
      }
      return other;
    }
    return -1;
  }

  void marry_generation(int generation, int people) {
    std::vector<int> members;
    for (int person = 0; person < size(); ++person) {
      if (at(person).generation == generation && at(person).line >= 0) members.push_back(person);
    }
    for (const int person : members) {
      if (size() >= people || !at(person).spouses.empty() || below(5) == 0) continue;
      // The third line keeps to itself; the first two marry cousins, now
      // and then one a generation older, and once each other.
      int spouse = -1;
      if (at(person).line < 2 && below(8) == 0) {
        spouse =
            cousin_for(person, generation - static_cast<int>(below(4) == 0), !at(person).female);
      }
      if (spouse < 0 && generation == 2 && !joined_lines_ && at(person).line == 0) {
        for (int other = 0; other < size() && spouse < 0; ++other) {
          const Someone& o = at(other);
          if (o.line == 1 && o.generation == generation && o.female != at(person).female &&
              o.spouses.empty()) {
            spouse = other;
          }
        }
        joined_lines_ = spouse >= 0;
      }
      if (spouse < 0) spouse = outsider_for(person);
      marry(person, spouse);
      const bool female = at(person).female;
      couples_.push_back(female ? Couple{spouse, person} : Couple{person, spouse});
      if (below(10) == 0) {
        const int second = outsider_for(person);
        marry(person, second);
        couples_.push_back(female ? Couple{second, person} : Couple{person, second});
      }
    }
  }

  std::string date(int year) {
    const std::string day = std::to_string(1 + below(28));
    return day + " " + months[below(12)] + " " + std::to_string(year);
  }

  std::string entry(int person) {
    const Someone& p = at(person);
    if (p.page) return "<a href=\"" + p.file + "\">" + p.name + "</a>";
    return p.name + " (" + std::to_string(p.born) + "-" + (p.died ? std::to_string(p.died) : "") +
           "), no page known";
  }

  std::string page_of(int person) {
    const Someone& p = at(person);
    std::string page = "<HTML>\n<HEAD><TITLE>" + p.name + " (" + std::to_string(p.born) + "-" +
                       (p.died ? std::to_string(p.died) : "") + ")</TITLE></HEAD>\n<BODY>\n<H1>" +
                       p.name + "</H1>\nborn " + date(p.born);
    page += std::string(" at ") + pick(places) + "<BR>\n";
    if (p.died) {
      page += "died " + date(p.died);
      page += std::string(" at ") + pick(places) + "<BR>\n";
    }
    page += "<HR>\n";
    if (p.father >= 0) {
      page +=
          "<b>parents</b>\n" + entry(p.father) + "\n<BR>\n" + entry(p.mother) + "\n<BR>\n<HR>\n";
    }
    if (!p.spouses.empty()) {
      page += "<b>married with</b><BR>\n";
      for (const int spouse : p.spouses) {
        page += entry(spouse) + ", " + std::to_string(std::max(p.born, at(spouse).born) + 24) +
                " at " + pick(places) + "<BR>\n";
      }
      page += "<HR>\n";
    }
    if (!p.children.empty()) {
      page += "<b>children</b><BR>\n";
      for (const int child : p.children) page += entry(child) + "<BR>\n";
      page += "<HR>\n";
    }
    return page + "</BODY>\n</HTML>\n";
  }

  std::vector<MadeUpPage> pages() {
    for (int person = 0; person < size(); ++person) {
      Someone& p = at(person);
      if (!p.page) continue;
      std::string file = std::to_string(p.born) + "-" +
                         std::to_string(person % 12 + 1 < 10 ? 0 : 1) +
                         std::to_string((person % 12 + 1) % 10) + "-01_";
      for (const char c : p.name) file += c == ' ' ? '_' : static_cast<char>(std::tolower(c));
      p.file = file + ".htm";
    }
    std::vector<MadeUpPage> written;
    for (int person = 0; person < size(); ++person) {
      if (at(person).page) written.push_back({at(person).file, page_of(person)});
    }
    std::sort(written.begin(), written.end(),
              [](const MadeUpPage& a, const MadeUpPage& b) { return a.name < b.name; });
    return written;
  }

  std::mt19937_64 dice_;
  std::vector<Someone> people_;
  std::vector<Couple> couples_;
  std::set<std::string> taken_;
  bool joined_lines_ = false;
};

}  // namespace

std::vector<MadeUpPage> made_up_family(int people, std::uint64_t seed) {
  return Maker(seed).make(people);
}

}  // namespace kinlist::testing
