#include "people/people_merge.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "people/namesakes.h"

namespace kinlist::build {
namespace {

std::optional<std::int32_t> year_of(const std::optional<Event>& event) {
  if (!event || !event->date) return std::nullopt;
  return event->date->point.year;
}

NamesakeNode namesake_of(const FamilyDraft& draft, const PersonNode& node) {
  NamesakeNode namesake;
  namesake.has_page = node.page != none;
  if (namesake.has_page) {
    namesake.names.push_back(node.person.name.whole);
    namesake.at = {node.person.page, 0};
  } else {
    namesake.stated_on = draft.pages[node.stated_on].reading.page;
    namesake.at = node.person.name_from;
  }
  namesake.names.insert(namesake.names.end(), node.names.begin(), node.names.end());
  namesake.birth_year = year_of(node.person.birth);
  namesake.death_year = year_of(node.person.death);
  namesake.missing_page = node.missing_page;
  return namesake;
}

// The nodes as the merge sees them, each with the family ties that the
// statements give: the two parents a page names are partners too.
std::vector<NamesakeNode> namesakes_of(const FamilyDraft& draft) {
  std::vector<NamesakeNode> namesakes;
  namesakes.reserve(draft.nodes.size());
  for (const PersonNode& node : draft.nodes) namesakes.push_back(namesake_of(draft, node));
  auto tie = [&](std::size_t a, NamesakeTie::Kind kind, std::size_t b) {
    namesakes[a].ties.push_back({kind, b});
  };
  std::map<std::size_t, std::vector<std::size_t>> parents_of;
  for (const ParentStatement& statement : draft.parent_statements) {
    parents_of[statement.child].push_back(statement.parent);
    tie(statement.parent, NamesakeTie::Kind::parent_of, statement.child);
    tie(statement.child, NamesakeTie::Kind::child_of, statement.parent);
  }
  for (const auto& [child, parents] : parents_of) {
    if (parents.size() == 2) {
      tie(parents[0], NamesakeTie::Kind::partner_of, parents[1]);
      tie(parents[1], NamesakeTie::Kind::partner_of, parents[0]);
    }
  }
  for (const SpouseStatement& statement : draft.spouse_statements) {
    tie(statement.from, NamesakeTie::Kind::partner_of, statement.to);
    tie(statement.to, NamesakeTie::Kind::partner_of, statement.from);
  }
  for (const ChildStatement& statement : draft.child_statements) {
    tie(statement.parent, NamesakeTie::Kind::parent_of, statement.child);
    tie(statement.child, NamesakeTie::Kind::child_of, statement.parent);
  }
  return namesakes;
}

// How much of a date an event gives: its day, its month, its year, or
// less (a date about, before or after one, or none), in that order.
int fullness(const std::optional<Event>& event) {
  if (!event || !event->date) return 0;
  const Date& date = *event->date;
  if (date.kind != Date::Kind::exact) return 1;
  return date.point.day > 0 ? 4 : date.point.month > 0 ? 3 : 2;
}

// The event of the two that gives the fuller date, the first where they
// give as much; the other's place where the fuller one has none.
void take_fuller(std::optional<Event>& into, const std::optional<Event>& source) {
  if (!source) return;
  if (!into) {
    into = source;
    return;
  }
  const std::string other_place = fullness(source) > fullness(into) ? into->place : source->place;
  if (fullness(source) > fullness(into)) into = source;
  if (into->place.empty()) into->place = other_place;
}

// What `source` says that the person merged into lacks. A person without a
// page has the fullest date of each event that any page gives ("born
// 1819" on one page, "born 10 May 1819" on another); a person with a page
// keeps what their page says.
void join_person(Person& into, const Person& source, bool into_has_page) {
  for (auto slot : {&Person::birth, &Person::death, &Person::baptism, &Person::burial}) {
    if (!into_has_page) {
      take_fuller(into.*slot, source.*slot);
    } else if (!(into.*slot)) {
      into.*slot = source.*slot;
    }
  }
  if (!into_has_page) into.notes.insert(into.notes.end(), source.notes.begin(), source.notes.end());
  into.named_at.push_back(source.name_from);
  into.named_at.insert(into.named_at.end(), source.named_at.begin(), source.named_at.end());
}

void turn_statements_to_merged(FamilyDraft& draft) {
  auto redirect = [&](std::size_t& node) { node = draft.nodes[node].merged_into; };
  for (ParentStatement& statement : draft.parent_statements) {
    redirect(statement.child);
    redirect(statement.parent);
  }
  for (SpouseStatement& statement : draft.spouse_statements) {
    redirect(statement.from);
    redirect(statement.to);
  }
  for (ChildStatement& statement : draft.child_statements) {
    redirect(statement.parent);
    redirect(statement.child);
  }
}

}  // namespace

void merge_people(FamilyDraft& draft) {
  NamesakeMerge merge = merge_namesakes(namesakes_of(draft));
  draft.doubts.insert(draft.doubts.end(), merge.doubts.begin(), merge.doubts.end());
  draft.left_out.insert(draft.left_out.end(), merge.left_out.begin(), merge.left_out.end());
  for (std::size_t i = 0; i < draft.nodes.size(); ++i)
    draft.nodes[i].merged_into = merge.merged_into[i];
  for (std::size_t i = 0; i < draft.nodes.size(); ++i) {
    const std::size_t into = draft.nodes[i].merged_into;
    if (into == i) continue;
    PersonNode& target = draft.nodes[into];
    join_person(target.person, draft.nodes[i].person, target.page != none);
  }
  turn_statements_to_merged(draft);
}

}  // namespace kinlist::build
