#include "people/entry_reading.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "people/dates.h"
#include "people/entry_text.h"
#include "people/event_text.h"
#include "people/html_text.h"
#include "people/marriage_lines.h"
#include "people/married_names.h"
#include "people/person_names.h"
#include "people/stated_sex.h"

namespace kinlist::build {
namespace {

// What an entry names.
struct Resolved {
  std::size_t node = none;
  bool names_someone = false;  // a person without a page, not made
  std::string name_text;
  std::optional<LifeSpan> span;  // right after the name
  std::string rest;
  std::vector<std::size_t> event_pages;
  std::string missing_page;  // the first page its name links that the folder lacks
};

// The words that point to another page ("see", "see also" and the like of
// every language), language by language and in each the longer ones
// first, so that "see also" goes as a whole.
const std::vector<std::string_view>& pointer_words() {
  static const std::vector<std::string_view> words = [] {
    std::vector<std::string_view> all;
    for (const Language language : languages) {
      std::vector<std::string_view> of_language = words_of(Meaning::see, language);
      std::stable_sort(of_language.begin(), of_language.end(),
                       [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
      all.insert(all.end(), of_language.begin(), of_language.end());
    }
    return all;
  }();
  return words;
}

// The rest of an entry without empty brackets, a pointer to another page
// ("see") at its end or as the whole of it, and the commas and blanks
// around it.
std::string tidy_rest(const std::string& rest) {
  // Every "()" goes, and so does one that only goes with it: "(())".
  std::string text;
  for (const char c : collapse_blanks(rest)) {
    if (c == ')' && text.ends_with('(')) {
      text.pop_back();
    } else {
      text.push_back(c);
    }
  }
  text = collapse_blanks(text);
  for (const std::string_view see : pointer_words()) {
    if (text.size() > see.size() && text.ends_with(see) &&
        text[text.size() - see.size() - 1] == ' ')
      text.erase(text.size() - see.size() - 1);
  }
  for (const std::string_view see : pointer_words()) {
    if (text == see) text.clear();
  }
  return std::string(trimmed_of_blanks_and(text, ",;.:"));
}

// The pages an entry links: the first person's page and the first missing
// page that its name links, and every event page, each once.
void read_links(const FamilyDraft& draft, const PageEntry& entry, std::size_t end,
                Resolved& resolved) {
  for (const EntryLink& link : entry.links) {
    const std::size_t target = draft.page_index(link.file);
    if (target == none) {
      if (link.begin < end && resolved.missing_page.empty() && !link.file.empty() &&
          link.file != ".htm")
        resolved.missing_page = link.file;
      continue;
    }
    if (draft.pages[target].kind == PageKind::person) {
      if (link.begin < end && resolved.node == none) resolved.node = draft.pages[target].node;
    } else {
      resolved.event_pages.push_back(target);
    }
  }
  keep_first_of_each(resolved.event_pages);
}

// The rest: after the name (and a life span right after it), without the
// texts of the event pages' links.
void read_rest(const FamilyDraft& draft, const PageEntry& entry, std::size_t end,
               Resolved& resolved) {
  std::size_t rest_from = end;
  if (rest_from < entry.text.size() && entry.text[rest_from] == '(') {
    const std::size_t close = entry.text.find(')', rest_from);
    if (close != std::string::npos) {
      resolved.span =
          read_life_span(std::string_view(entry.text).substr(rest_from, close - rest_from + 1));
      if (resolved.span) rest_from = close + 1;
    }
  }
  // The links to event pages, in the order of the text, as the links are.
  std::vector<const EntryLink*> event_links;
  for (const EntryLink& link : entry.links) {
    const std::size_t target = draft.page_index(link.file);
    if (target != none && draft.pages[target].kind != PageKind::person)
      event_links.push_back(&link);
  }
  std::string rest;
  std::size_t link = 0;
  for (std::size_t at = rest_from; at < entry.text.size(); ++at) {
    while (link < event_links.size() && event_links[link]->end <= at) ++link;
    if (link < event_links.size() && at >= event_links[link]->begin) continue;
    rest.push_back(entry.text[at]);
  }
  resolved.rest = tidy_rest(rest);
}

std::size_t make_person_without_page(FamilyDraft& draft, std::size_t page, const PageEntry& entry,
                                     const Resolved& resolved) {
  const PagePlace at{draft.pages[page].reading.page, entry.line};
  PersonNode node;
  node.stated_on = page;
  node.missing_page = resolved.missing_page;
  take_names(node.person, resolved.name_text, at, draft.doubts);
  node.names.push_back(node.person.name.whole);
  if (node.person.married_name) node.names.push_back(node.person.married_name->whole);
  node.person.name_source = NameSource::entry;
  node.person.name_from = at;
  if (resolved.span && resolved.span->birth)
    node.person.birth = Event{resolved.span->birth, "", "", at};
  if (resolved.span && resolved.span->death)
    node.person.death = Event{resolved.span->death, "", "", at};
  draft.nodes.push_back(std::move(node));
  return draft.nodes.size() - 1;
}

// With `may_create` false, a person without a page is only named (in
// name_text), not made.
Resolved resolve(FamilyDraft& draft, std::size_t page, const PageEntry& entry, bool may_create) {
  Resolved resolved;
  const std::size_t end = name_end(entry);
  resolved.name_text = std::string(name_of_entry(entry, end));
  read_links(draft, entry, end, resolved);
  read_rest(draft, entry, end, resolved);
  const PagePlace at{draft.pages[page].reading.page, entry.line};
  if (entry.introduces) {
    resolved.node = none;  // a line that introduces the entries after it names no one
  } else if (resolved.node == none && !names_no_one(resolved.name_text)) {
    if (!may_create) {
      resolved.names_someone = true;
      return resolved;
    }
    resolved.name_text =
        held_name(resolved.name_text, LeftOut::Kind::entry_name_bytes, at, draft.left_out);
    resolved.node = make_person_without_page(draft, page, entry, resolved);
  } else if (resolved.node != none) {
    resolved.name_text =
        held_name(resolved.name_text, LeftOut::Kind::entry_name_bytes, at, draft.left_out);
    PersonNode& named = draft.nodes[resolved.node];
    named.names.push_back(resolved.name_text);
    named.person.named_at.push_back(at);
  }
  return resolved;
}

// Life events in the rest of an entry of a person without a page; the
// other clauses are a note.
void take_rest_of_person(PersonNode& node, const std::string& rest, const PagePlace& at) {
  if (rest.empty() || node.page != none) return;
  Person& person = node.person;
  std::string note;
  for (const std::string_view clause : clauses_of(rest)) {
    if (auto reading = read_life_event(clause)) {
      reading->event.from = at;
      std::optional<Event>& slot = event_slot(person, reading->kind);
      if (!slot) {
        slot = reading->event;
        continue;
      }
    }
    const std::string_view kept = without_enclosing_brackets(trimmed_of_blanks_and(clause, ",;."));
    if (kept.empty()) continue;
    if (!note.empty()) note += "; ";
    note += kept;
  }
  if (!note.empty()) person.notes.push_back({note, at});
}

SpouseStatement spouse_statement(std::size_t self, const Resolved& spouse, const PagePlace& at,
                                 std::size_t page) {
  SpouseStatement statement{self, spouse.node, std::nullopt, spouse.event_pages, at, page};
  if (!spouse.rest.empty()) {
    Event marriage = read_event_after_words(spouse.rest);
    marriage.from = at;
    statement.marriage = marriage;
  }
  return statement;
}

// A line that names no one: the wedding's pages of the spouse above it, or
// a note of the page's person.
void take_line_of_no_one(FamilyDraft& draft, std::size_t self, const PageEntry& entry,
                         const PagePlace& at, const Resolved& resolved, std::size_t last_spouse) {
  if (entry.section == Section::married && !resolved.event_pages.empty() && last_spouse != none) {
    // Each page once: make_couples() keeps the first of each.
    auto& pages = draft.spouse_statements[last_spouse].event_pages;
    pages.insert(pages.end(), resolved.event_pages.begin(), resolved.event_pages.end());
  } else if (entry.introduces) {
    draft.doubts.push_back({FamilyDoubt::Kind::introducing_line, at, {}, entry.text});
  } else if (count_words(std::string_view(entry.text).substr(entry.name_begin)) >= 2) {
    draft.nodes[self].person.notes.push_back({entry.text, at});
  }
}

// The number of each marriage of a page, as the entries of its married
// section give them: every entry but a line that only links the wedding's
// pages is one, in the page's order.
class MarriageNumbers {
 public:
  // The entry's number; 0 for an entry of another section or a wedding's line.
  std::size_t number(const PageEntry& entry, const Resolved& resolved) {
    const bool wedding_line = resolved.node == none && !resolved.event_pages.empty();
    return entry.section == Section::married && !wedding_line ? ++married_ : 0;
  }

 private:
  std::size_t married_ = 0;
};

// The number of the marriage whose children the line that introduces an
// entry names ("from the first marriage:"); 0 where no line introduces the
// entry, or the line names no marriage ("Kinder:").
std::size_t marriage_introducing(const PageReading& page, const PageEntry& entry) {
  return entry.introduced_by ? marriage_introduced_by(page.entries[*entry.introduced_by].text) : 0;
}

void read_entries_of(FamilyDraft& draft, std::size_t page) {
  const PageReading& reading = draft.pages[page].reading;
  const std::size_t self = draft.pages[page].node;
  std::size_t parents = 0;
  std::size_t last_spouse = none;
  EntrySexes sexes;
  MarriageNumbers marriages;
  for (const PageEntry& entry : reading.entries) {
    const PagePlace at{reading.page, entry.line};
    const bool third_parent = entry.section == Section::parents && parents == 2;
    Resolved resolved = resolve(draft, page, entry, !third_parent);
    if (resolved.node == self) resolved.node = none;  // a page that names its own person
    sexes.read(draft, entry, third_parent ? none : resolved.node, at);
    const std::size_t marriage_number = marriages.number(entry, resolved);
    if (third_parent && (resolved.node != none || resolved.names_someone)) {
      draft.doubts.push_back(
          {FamilyDoubt::Kind::more_than_two_parents, at, {}, resolved.name_text});
      continue;
    }
    if (resolved.node == none) {
      take_line_of_no_one(draft, self, entry, at, resolved, last_spouse);
      continue;
    }
    switch (entry.section) {
      case Section::parents:
        ++parents;
        draft.parent_statements.push_back({self, resolved.node, at, entry.label});
        take_rest_of_person(draft.nodes[resolved.node], resolved.rest, at);
        break;
      case Section::married:
        last_spouse = draft.spouse_statements.size();
        draft.spouse_statements.push_back(spouse_statement(self, resolved, at, page));
        draft.spouse_statements.back().number = marriage_number;
        break;
      case Section::children:
        draft.child_statements.push_back(
            {self, resolved.node, at, marriage_introducing(reading, entry)});
        take_rest_of_person(draft.nodes[resolved.node], resolved.rest, at);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void read_entries(FamilyDraft& draft) {
  for (std::size_t page = 0; page < draft.pages.size(); ++page) {
    if (draft.pages[page].kind == PageKind::person) read_entries_of(draft, page);
  }
}

}  // namespace kinlist::build
