#include "family_score.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

namespace kinlist::testing {

namespace {

// Letter case folded (ASCII, and the Latin-1 capitals in UTF-8, "É" as
// "é"), blanks collapsed and trimmed, and no blank after an apostrophe:
// Gramps writes the prefix "d'" and the surname "Artois" as "d' Artois".
std::string folded(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (c == ' ') {
      if (!out.empty() && out.back() != ' ' && out.back() != '\'') out += ' ';
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    out += c;
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    if (static_cast<unsigned char>(c) == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
      out += static_cast<char>(next + 0x20);
      ++at;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The words of a name, folded, as the blanks, commas, semicolons and
// brackets part them; a word without a letter ("2.", ":") is none, so
// that a number or a colon kept in the name does not hide who it is.
std::vector<std::string> name_words(std::string_view name) {
  std::string text = folded(name);
  for (char& c : text) {
    if (c == ',' || c == ';' || c == '(' || c == ')') c = ' ';
  }
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const bool letter = std::any_of(word.begin(), word.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    });
    if (letter) words.push_back(word);
  }
  return words;
}

// The first four digits in a row of a date, its year.
std::string year_of(const std::string& date) {
  for (std::size_t at = 0; at + 4 <= date.size(); ++at) {
    const std::string four = date.substr(at, 4);
    if (four.find_first_not_of("0123456789") == std::string::npos) return four;
  }
  return "";
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

std::string full_name(const GrampsPerson& person) {
  return joined({person.given, person.prefix, person.surname});
}

std::string who(const KeyPerson& person) {
  return person.name + " (" + (person.page.empty() ? person.id : person.page) + ")";
}

std::string who(const GrampsPerson& person) {
  return "\"" + full_name(person) + "\" [" + person.id + "]";
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The index that stands for no one.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// Who is whom: each key person's Gramps person and each key family's
// Gramps family, by index, and the other way round; `none` where there is
// none.
struct Matching {
  std::vector<std::size_t> gramps_of;
  std::vector<std::size_t> key_of;
  std::vector<std::size_t> family_of;
  std::vector<std::size_t> key_family_of;
  std::map<std::string, std::size_t> person_at;  // Gramps person id -> index
  std::map<std::string, std::size_t> key_at;     // key person id -> index
};

// How well a Gramps person fits a key person, or a negative value where
// they cannot be one: neither their page among the person's media, nor at
// least half of the name's words with the first given name among them
// and no other year of birth.
double fit(const KeyPerson& key, const GrampsPerson& gramps) {
  const bool page = !key.page.empty() && gramps.pages.count(key.page) > 0;
  const std::vector<std::string> key_words = name_words(key.name);
  const std::vector<std::string> gramps_all = name_words(full_name(gramps));
  std::vector<std::string> gramps_words = gramps_all;
  std::size_t common = 0;
  for (const std::string& word : key_words) {
    const auto found = std::find(gramps_words.begin(), gramps_words.end(), word);
    if (found == gramps_words.end()) continue;
    ++common;
    gramps_words.erase(found);
  }
  const double words = static_cast<double>(common) /
                       static_cast<double>(std::max(key_words.size(), gramps_all.size()));
  const std::vector<std::string> given = name_words(key.given);
  const bool first_given = !given.empty() && std::find(gramps_all.begin(), gramps_all.end(),
                                                       given[0]) != gramps_all.end();
  double years = 0;
  bool other_birth = false;
  for (const char* kind : {"birth", "death"}) {
    const auto in_key = key.events.find(kind);
    const auto in_gramps = gramps.events.find(kind);
    if (in_key == key.events.end() || in_gramps == gramps.events.end()) continue;
    const std::string key_year = year_of(in_key->second.date);
    const std::string gramps_year = year_of(in_gramps->second.date);
    if (key_year.empty() || gramps_year.empty()) continue;
    if (key_year == gramps_year) years += 0.25;
    if (key_year != gramps_year && std::string_view(kind) == "birth") other_birth = true;
  }
  if (!page && (words < 0.5 || !first_given || other_birth)) return -1;
  return (page ? 4 : 0) + 2 * words + years;
}

void match_people(const AnswerKey& key, const GrampsTree& tree, Matching& matching) {
  std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    for (std::size_t g = 0; g < tree.people.size(); ++g) {
      const double score = fit(key.people[k], tree.people[g]);
      if (score >= 0) pairs.emplace_back(-score, k, g);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  matching.gramps_of.assign(key.people.size(), none);
  matching.key_of.assign(tree.people.size(), none);
  for (const auto& [score, k, g] : pairs) {
    if (matching.gramps_of[k] != none || matching.key_of[g] != none) continue;
    matching.gramps_of[k] = g;
    matching.key_of[g] = k;
  }
  for (std::size_t g = 0; g < tree.people.size(); ++g) matching.person_at[tree.people[g].id] = g;
  for (std::size_t k = 0; k < key.people.size(); ++k) matching.key_at[key.people[k].id] = k;
}

// The Gramps people of a Gramps family's partners, sorted.
std::vector<std::size_t> partners_of(const GrampsFamily& family, const Matching& matching) {
  std::vector<std::size_t> partners;
  for (const std::string& id : {family.husband, family.wife}) {
    if (!id.empty() && matching.person_at.count(id)) partners.push_back(matching.person_at.at(id));
  }
  std::sort(partners.begin(), partners.end());
  return partners;
}

// The Gramps person of a key person's id, or `none`.
std::size_t gramps_of_id(const Matching& matching, const std::string& id) {
  return matching.gramps_of[matching.key_at.at(id)];
}

void match_families(const AnswerKey& key, const GrampsTree& tree, Matching& matching) {
  matching.family_of.assign(key.families.size(), none);
  matching.key_family_of.assign(tree.families.size(), none);
  for (std::size_t f = 0; f < key.families.size(); ++f) {
    std::vector<std::size_t> partners;
    for (const std::string& id : key.families[f].partners) {
      partners.push_back(gramps_of_id(matching, id));
    }
    if (std::find(partners.begin(), partners.end(), none) != partners.end()) continue;
    std::sort(partners.begin(), partners.end());
    for (std::size_t g = 0; g < tree.families.size(); ++g) {
      if (matching.key_family_of[g] != none ||
          partners_of(tree.families[g], matching) != partners) {
        continue;
      }
      matching.family_of[f] = g;
      matching.key_family_of[g] = f;
      break;
    }
  }
}

const GrampsPerson* gramps_person(const GrampsTree& tree, const Matching& matching,
                                  std::size_t key_index) {
  const std::size_t g = matching.gramps_of[key_index];
  return g == none ? nullptr : &tree.people[g];
}

Dimension people_found(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"people found"};
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    ++dimension.total;
    if (matching.gramps_of[k] != none) {
      ++dimension.right;
    } else {
      dimension.mismatches.push_back(who(key.people[k]) + ": not in Gramps");
    }
  }
  for (std::size_t g = 0; g < tree.people.size(); ++g) {
    if (matching.key_of[g] != none) continue;
    ++dimension.total;
    dimension.mismatches.push_back(who(tree.people[g]) + ": no one of the key");
  }
  return dimension;
}

// A dimension of one text of each key person, compared folded.
Dimension names(const std::string& title, const AnswerKey& key, const GrampsTree& tree,
                const Matching& matching, std::string (*of_key)(const KeyPerson&),
                std::string (*of_gramps)(const GrampsPerson&)) {
  Dimension dimension{title};
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    ++dimension.total;
    const GrampsPerson* gramps = gramps_person(tree, matching, k);
    if (gramps == nullptr) continue;
    const std::string expected = of_key(key.people[k]);
    const std::string found = of_gramps(*gramps);
    if (folded(expected) == folded(found)) {
      ++dimension.right;
    } else {
      dimension.mismatches.push_back(who(key.people[k]) + ": key " + quoted(expected) +
                                     ", Gramps " + quoted(found));
    }
  }
  return dimension;
}

std::string key_given(const KeyPerson& person) { return person.given; }
std::string gramps_given(const GrampsPerson& person) { return person.given; }
// The surname with the part passed over in filing marked: "de /La Fontaine/".
std::string key_surname(const KeyPerson& person) {
  if (person.prefix.empty()) return person.surname;
  std::string main = person.surname.substr(std::min(person.surname.size(), person.prefix.size()));
  main.erase(0, main.find_first_not_of(' '));
  return person.prefix + " /" + main + "/";
}
std::string gramps_surname(const GrampsPerson& person) {
  if (person.prefix.empty()) return person.surname;
  return person.prefix + " /" + person.surname + "/";
}

Dimension married_names(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"married names"};
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    const KeyPerson& person = key.people[k];
    const GrampsPerson* gramps = gramps_person(tree, matching, k);
    std::vector<std::string> found;
    if (gramps != nullptr) {
      for (const std::string& name : gramps->married_surnames) found.push_back(folded(name));
    }
    const auto expected = std::find(found.begin(), found.end(), folded(person.married));
    if (!person.married.empty()) {
      ++dimension.total;
      if (expected != found.end()) {
        ++dimension.right;
        found.erase(expected);
      } else if (gramps != nullptr) {
        dimension.mismatches.push_back(who(person) + ": key " + quoted(person.married) +
                                       ", Gramps " + quoted(joined(found)));
      }
    }
    for (const std::string& extra : found) {
      ++dimension.total;
      dimension.mismatches.push_back(who(person) + ": key none, Gramps " + quoted(extra));
    }
  }
  return dimension;
}

Dimension sexes(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"sexes"};
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    const KeyPerson& person = key.people[k];
    const GrampsPerson* gramps = gramps_person(tree, matching, k);
    const std::string expected = person.sex == "M"   ? "male"
                                 : person.sex == "F" ? "female"
                                                     : "unknown";
    const std::string found = gramps == nullptr ? "" : gramps->gender;
    if (person.sex.empty() && (found.empty() || found == "unknown")) continue;
    ++dimension.total;
    if (found == expected) {
      ++dimension.right;
    } else if (gramps != nullptr) {
      dimension.mismatches.push_back(who(person) + ": key " + expected + ", Gramps " + found);
    }
  }
  return dimension;
}

// The partners of a key family by name: "Pieter Van der Elst + Rosalie
// Delcroix".
std::string couple_of(const AnswerKey& key, const KeyFamily& family) {
  std::string couple;
  for (const std::string& id : family.partners) {
    couple += (couple.empty() ? "" : " + ") + key.person(id).name;
  }
  return couple;
}

// One part of an event: the key's, as Gramps shows it, and Gramps's.
std::string part_of(const KeyEvent& event, bool dates) {
  if (!dates) return event.place;
  return event.date.empty() ? "" : as_gramps_shows(event.date);
}
std::string part_of(const GrampsEvent& event, bool dates) {
  return dates ? event.date : event.place;
}

// Counts one event's date or place: the key's (or none) against Gramps's
// (or none), where the person or family is matched.
void compare_event(Dimension& dimension, const std::string& what, const std::string& expected,
                   const std::string& found, bool matched) {
  if (expected.empty() && found.empty()) return;
  ++dimension.total;
  if (expected == found) {
    ++dimension.right;
  } else if (matched) {
    dimension.mismatches.push_back(what + ": key " + quoted(expected) + ", Gramps " +
                                   quoted(found));
  }
}

Dimension events(const AnswerKey& key, const GrampsTree& tree, const Matching& matching,
                 bool dates) {
  Dimension dimension{dates ? "dates" : "places"};
  static const std::array<const char*, 4> kinds = {"birth", "baptism", "death", "burial"};
  for (std::size_t k = 0; k < key.people.size(); ++k) {
    const KeyPerson& person = key.people[k];
    const GrampsPerson* gramps = gramps_person(tree, matching, k);
    for (const char* kind : kinds) {
      const auto in_key = person.events.find(kind);
      const std::string expected =
          in_key == person.events.end() ? "" : part_of(in_key->second, dates);
      std::string found;
      if (gramps != nullptr && gramps->events.count(kind)) {
        found = part_of(gramps->events.at(kind), dates);
      }
      compare_event(dimension, who(person) + " " + kind, expected, found, gramps != nullptr);
    }
  }
  for (std::size_t f = 0; f < key.families.size(); ++f) {
    const KeyFamily& family = key.families[f];
    const std::size_t g = matching.family_of[f];
    const std::string expected = family.marriage ? part_of(*family.marriage, dates) : "";
    const std::string found = g == none ? "" : part_of(tree.families[g].marriage, dates);
    compare_event(dimension, "marriage of " + couple_of(key, family), expected, found, g != none);
  }
  return dimension;
}

// The links from a child to a parent as pairs of Gramps people: the key's
// through the matching, or Gramps's own.
using Links = std::set<std::pair<std::size_t, std::size_t>>;

Links gramps_links(const GrampsTree& tree, const Matching& matching) {
  Links links;
  for (const GrampsFamily& family : tree.families) {
    for (const std::string& child : family.children) {
      if (!matching.person_at.count(child)) continue;
      for (const std::size_t parent : partners_of(family, matching)) {
        links.insert({matching.person_at.at(child), parent});
      }
    }
  }
  return links;
}

Dimension parents(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"parents"};
  const Links found = gramps_links(tree, matching);
  Links expected;
  for (const KeyFamily& family : key.families) {
    for (const std::string& child : family.children) {
      for (const std::string& parent : family.partners) {
        ++dimension.total;
        const std::size_t c = gramps_of_id(matching, child);
        const std::size_t p = gramps_of_id(matching, parent);
        if (c != none && p != none) expected.insert({c, p});
        if (c != none && p != none && found.count({c, p})) {
          ++dimension.right;
        } else if (c != none) {
          dimension.mismatches.push_back(who(key.person(child)) + ": key parent " +
                                         who(key.person(parent)) + ", Gramps none");
        }
      }
    }
  }
  for (const auto& [child, parent] : found) {
    const std::size_t k = matching.key_of[child];
    if (k == none || expected.count({child, parent})) continue;
    ++dimension.total;
    dimension.mismatches.push_back(who(key.people[k]) + ": key none, Gramps parent " +
                                   who(tree.people[parent]));
  }
  return dimension;
}

Dimension children(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"children"};
  std::set<std::pair<std::size_t, std::size_t>> expected;  // Gramps family, Gramps child
  for (std::size_t f = 0; f < key.families.size(); ++f) {
    const std::size_t g = matching.family_of[f];
    for (const std::string& id : key.families[f].children) {
      ++dimension.total;
      const std::size_t child = gramps_of_id(matching, id);
      const auto& listed = g == none ? std::vector<std::string>{} : tree.families[g].children;
      if (child != none && g != none) expected.insert({g, child});
      if (child != none &&
          std::find(listed.begin(), listed.end(), tree.people[child].id) != listed.end()) {
        ++dimension.right;
      } else {
        dimension.mismatches.push_back(who(key.person(id)) + ": key child of " +
                                       couple_of(key, key.families[f]) + ", Gramps not");
      }
    }
  }
  for (std::size_t g = 0; g < tree.families.size(); ++g) {
    for (const std::string& id : tree.families[g].children) {
      const std::size_t child = matching.person_at.count(id) ? matching.person_at.at(id) : none;
      if (child == none || matching.key_of[child] == none || expected.count({g, child})) continue;
      ++dimension.total;
      dimension.mismatches.push_back(who(key.people[matching.key_of[child]]) +
                                     ": key none, Gramps a child of the family " +
                                     tree.families[g].id);
    }
  }
  return dimension;
}

// Where the key gives either partner of a couple a sex: the Gramps people
// who must be husband and wife.
std::optional<std::pair<std::size_t, std::size_t>> roles_of(const AnswerKey& key,
                                                            const KeyFamily& family,
                                                            const Matching& matching) {
  if (family.partners.size() != 2) return std::nullopt;
  const KeyPerson& first = key.person(family.partners[0]);
  const KeyPerson& second = key.person(family.partners[1]);
  const std::size_t a = gramps_of_id(matching, first.id);
  const std::size_t b = gramps_of_id(matching, second.id);
  if (first.sex == "M" || second.sex == "F") return std::pair{a, b};
  if (first.sex == "F" || second.sex == "M") return std::pair{b, a};
  return std::nullopt;
}

Dimension couples(const AnswerKey& key, const GrampsTree& tree, const Matching& matching) {
  Dimension dimension{"couples"};
  for (std::size_t f = 0; f < key.families.size(); ++f) {
    ++dimension.total;
    const std::string couple = couple_of(key, key.families[f]);
    const std::size_t g = matching.family_of[f];
    if (g == none) {
      dimension.mismatches.push_back(couple + ": not a family in Gramps");
      continue;
    }
    const GrampsFamily& family = tree.families[g];
    const auto roles = roles_of(key, key.families[f], matching);
    if (roles && (family.husband != tree.people[roles->first].id ||
                  family.wife != tree.people[roles->second].id)) {
      const auto husband = matching.person_at.find(family.husband);
      dimension.mismatches.push_back(
          couple + ": key husband " + who(key.people[matching.key_of[roles->first]]) +
          ", Gramps husband " +
          (husband == matching.person_at.end() ? "none" : who(tree.people[husband->second])));
      continue;
    }
    ++dimension.right;
  }
  for (std::size_t g = 0; g < tree.families.size(); ++g) {
    if (matching.key_family_of[g] != none) continue;
    ++dimension.total;
    std::string partners;
    for (const std::size_t p : partners_of(tree.families[g], matching)) {
      partners += (partners.empty() ? "" : " + ") + who(tree.people[p]);
    }
    dimension.mismatches.push_back("Gramps family " + tree.families[g].id + " of " + partners +
                                   ": no family of the key");
  }
  return dimension;
}

}  // namespace

std::vector<Dimension> score_family(const AnswerKey& key, const GrampsTree& tree) {
  Matching matching;
  match_people(key, tree, matching);
  match_families(key, tree, matching);
  return {people_found(key, tree, matching),
          names("given names", key, tree, matching, key_given, gramps_given),
          names("surnames", key, tree, matching, key_surname, gramps_surname),
          married_names(key, tree, matching),
          sexes(key, tree, matching),
          events(key, tree, matching, true),
          events(key, tree, matching, false),
          parents(key, tree, matching),
          children(key, tree, matching),
          couples(key, tree, matching)};
}

std::string score_table(const std::vector<Dimension>& dimensions) {
  std::ostringstream out;
  out << std::left << std::setw(16) << "dimension" << std::right << std::setw(7) << "right"
      << std::setw(5) << "of"
      << "\n";
  for (const Dimension& dimension : dimensions) {
    out << std::left << std::setw(16) << dimension.name << std::right << std::setw(7)
        << dimension.right << std::setw(5) << dimension.total << "\n";
  }
  for (const Dimension& dimension : dimensions) {
    if (dimension.mismatches.empty()) continue;
    out << "\n" << dimension.name << ":\n";
    for (const std::string& mismatch : dimension.mismatches) out << "  " << mismatch << "\n";
  }
  return out.str();
}

}  // namespace kinlist::testing
