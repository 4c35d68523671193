#include "gramps_tree.h"

#include <array>
#include <utility>

#include "readers.h"
#include "test_support.h"

namespace kinlist::testing {

namespace {

// "[I0001]" as "I0001".
std::string without_brackets(const std::string& id) {
  if (id.size() >= 2 && id.front() == '[' && id.back() == ']') return id.substr(1, id.size() - 2);
  return id;
}

// The kind of an event by the words of the CSV's columns.
constexpr std::array<std::pair<const char*, const char*>, 4> event_columns = {
    {{"birth", "Birth"}, {"baptism", "Baptism"}, {"death", "Death"}, {"burial", "Burial"}}};

}  // namespace

GrampsTree read_gramps_csv(const std::string& csv) {
  auto tables = csv_tables(csv);
  std::map<std::string, std::string> place_title;
  for (CsvRow& row : tables["Place"]) place_title[row["Place"]] = row["Title"];
  const auto place = [&](const std::string& reference) {
    const auto found = place_title.find(reference);
    return found == place_title.end() ? reference : found->second;
  };
  GrampsTree tree;
  for (CsvRow& row : tables["Person"]) {
    GrampsPerson person;
    person.id = without_brackets(row["Person"]);
    person.given = row["Given"];
    person.surname = row["Surname"];
    person.prefix = row["Prefix"];
    person.gender = row["Gender"];
    for (const auto& [kind, column] : event_columns) {
      const std::string date = row[std::string(column) + " date"];
      const std::string where = row[std::string(column) + " place"];
      if (!date.empty() || !where.empty()) person.events[kind] = {date, place(where)};
    }
    tree.people.push_back(std::move(person));
  }
  std::map<std::string, std::size_t> family_at;
  for (CsvRow& row : tables["Marriage"]) {
    GrampsFamily family;
    family.id = without_brackets(row["Marriage"]);
    family.husband = without_brackets(row["Husband"]);
    family.wife = without_brackets(row["Wife"]);
    family.marriage = {row["Date"], place(row["Place"])};
    family_at[family.id] = tree.families.size();
    tree.families.push_back(std::move(family));
  }
  for (CsvRow& row : tables["Family"]) {
    const auto found = family_at.find(without_brackets(row["Family"]));
    if (found != family_at.end()) {
      tree.families[found->second].children.push_back(without_brackets(row["Child"]));
    }
  }
  return tree;
}

namespace {

// The text between the slashes of a GEDCOM NAME: the surname with its
// prefix.
std::string slashed_part(const std::string& name) {
  const std::size_t open = name.find('/');
  if (open == std::string::npos) return "";
  const std::size_t close = name.find('/', open + 1);
  return name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string file_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One line of a GEDCOM file: its level, its record id (at level 0), its
// tag and its value.
struct GedcomLine {
  int level = -1;
  std::string id;
  std::string tag;
  std::string value;
};

GedcomLine gedcom_line(const std::string& line) {
  GedcomLine parsed;
  const std::size_t first = line.find(' ');
  if (first == std::string::npos || first == 0 || line[0] < '0' || line[0] > '9') return parsed;
  parsed.level = line[0] - '0';
  std::string rest = line.substr(first + 1);
  if (rest.starts_with('@')) {
    const std::size_t end = rest.find("@ ");
    if (end == std::string::npos) return parsed;
    parsed.id = rest.substr(1, end - 1);
    rest = rest.substr(end + 2);
  }
  const std::size_t blank = rest.find(' ');
  parsed.tag = rest.substr(0, blank);
  parsed.value = blank == std::string::npos ? "" : rest.substr(blank + 1);
  return parsed;
}

}  // namespace

void add_gramps_gedcom(GrampsTree& tree, const std::string& gedcom) {
  std::map<std::string, std::string> file_of_object;
  std::map<std::string, std::vector<std::string>> objects_of;
  std::map<std::string, std::vector<std::string>> married_of;
  std::string record;
  std::string record_tag;
  std::string name;
  for (const std::string& text : lines_of(gedcom)) {
    const GedcomLine line = gedcom_line(text);
    if (line.level == 0) {
      record = line.id;
      record_tag = line.tag;
    } else if (record_tag == "INDI" && line.level == 1) {
      if (line.tag == "NAME") name = line.value;
      if (line.tag == "OBJE" && line.value.starts_with('@')) {
        objects_of[record].push_back(line.value.substr(1, line.value.size() - 2));
      }
    } else if (record_tag == "INDI" && line.level == 2 && line.tag == "TYPE" &&
               line.value == "married") {
      married_of[record].push_back(slashed_part(name));
    } else if (record_tag == "INDI" && line.level == 2 && line.tag == "FILE") {
      objects_of[record].push_back("=" + line.value);
    } else if (record_tag == "OBJE" && line.level == 1 && line.tag == "FILE") {
      file_of_object[record] = line.value;
    }
  }
  for (GrampsPerson& person : tree.people) {
    person.married_surnames = married_of[person.id];
    for (const std::string& object : objects_of[person.id]) {
      const std::string path = object.starts_with('=') ? object.substr(1) : file_of_object[object];
      if (!path.empty()) person.pages.insert(file_name_of(path));
    }
  }
}

}  // namespace kinlist::testing
