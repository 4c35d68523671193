#include "family_summary.h"

#include <optional>

namespace kinlist::testing {
namespace {

std::string name_of(const Family& family, PersonIndex person) {
  return family.people[person].name.whole;
}

std::string year_text(const std::optional<Event>& event) {
  if (!event || !event->date) return "";
  return std::to_string(event->date->point.year);
}

}  // namespace

std::vector<std::string> family_summary(const Family& family) {
  std::vector<std::string> lines;
  for (const Person& person : family.people) {
    std::string line = "person " + person.name.whole;
    if (!person.page.empty()) line += " [" + person.page + "]";
    if (person.birth || person.death)
      line += " " + year_text(person.birth) + "-" + year_text(person.death);
    if (person.sex) line += *person.sex == Sex::male ? " (m)" : " (f)";
    lines.push_back(line);
  }
  for (const Couple& couple : family.couples) {
    std::string line = "couple " + name_of(family, couple.first);
    if (couple.second) line += " + " + name_of(family, *couple.second);
    if (couple.married) line += " married";
    for (const EventPageIndex page : couple.event_pages)
      line += " (" + family.event_pages[page].page + ")";
    if (!couple.children.empty()) line += ":";
    for (const PersonIndex child : couple.children) line += " " + name_of(family, child);
    lines.push_back(line);
  }
  for (const EventPage& page : family.event_pages) {
    std::string line = "event " + page.page + ":";
    for (const PersonIndex person : page.people) line += " " + name_of(family, person);
    lines.push_back(line);
  }
  for (const FamilyDoubt& doubt : family.doubts) {
    static const char* const kinds[] = {"namesakes kept apart",     "child with other parents",
                                        "parent not listing child", "spouse not listing marriage",
                                        "more than two parents",    "blank template",
                                        "sexes disagree",           "child with one parent",
                                        "patronymic of parent",     "patronymic by family",
                                        "surname like patronymic",  "married name read",
                                        "introducing line"};
    lines.push_back(std::string("doubt ") + kinds[static_cast<int>(doubt.kind)] + " at " +
                    doubt.at.page + ":" + std::to_string(doubt.at.line));
  }
  return lines;
}

}  // namespace kinlist::testing
