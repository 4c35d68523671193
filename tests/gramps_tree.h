#pragma once

// The family as Gramps holds it after an import: read from its CSV export
// (people, names, sexes, the four life events, the couples with their
// marriages and children), and completed from its GEDCOM export with what
// the CSV leaves out (the married names, the pages linked as media).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kinlist::testing {

// A date as Gramps shows it ("1898-03-14", "about 1765") and the title of
// the place.
struct GrampsEvent {
  std::string date;
  std::string place;
};

struct GrampsPerson {
  std::string id;  // Gramps's own, without brackets
  std::string given;
  std::string surname;
  std::string prefix;
  std::string gender;  // "male", "female", "unknown"
  // By kind: "birth", "baptism", "death", "burial"; only those Gramps has.
  std::map<std::string, GrampsEvent> events;
  // The surnames of the person's names of the type "married", each with
  // its prefix.
  std::vector<std::string> married_surnames;
  // The file names (without their folder) of the person's media.
  std::set<std::string> pages;
};

struct GrampsFamily {
  std::string id;
  std::string husband;  // person ids; empty where the role is not held
  std::string wife;
  GrampsEvent marriage;
  std::vector<std::string> children;
};

struct GrampsTree {
  std::vector<GrampsPerson> people;
  std::vector<GrampsFamily> families;
};

GrampsTree read_gramps_csv(const std::string& csv);

// Adds the married names and the media of each person from Gramps's GEDCOM
// export of the same tree, whose record ids are the CSV's.
void add_gramps_gedcom(GrampsTree& tree, const std::string& gedcom);

}  // namespace kinlist::testing
