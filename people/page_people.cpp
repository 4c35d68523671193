#include "people/page_people.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "pages/page_list.h"
#include "pages/text_encoding.h"
#include "people/dates.h"
#include "people/entry_text.h"
#include "people/event_text.h"
#include "people/html_text.h"
#include "people/person_names.h"

namespace kinlist::build {
namespace {

bool has_lower_case_letter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xC3) return true;
  }
  return false;
}

// The file name without ".htm" and its date label, underscores as blanks.
std::string name_from_file(std::string_view page) {
  std::string name(page_name_without_date_label(page));
  for (char& c : name) {
    if (c == '_') c = ' ';
  }
  return collapse_blanks(as_utf8(name));
}

bool points_agree(const DatePoint& a, const DatePoint& b) {
  return a.year == b.year && (a.month == 0 || b.month == 0 || a.month == b.month) &&
         (a.day == 0 || b.day == 0 || a.day == b.day);
}

// A title or heading of a template: it names no one ("Vorname Nachname",
// "NAME") or has no lower-case letter.
bool names_no_one_here(std::string_view title) {
  return names_no_one(title) || !has_lower_case_letter(title);
}

bool is_blank_template(const FamilyDraft& draft, const PageReading& page) {
  if (!names_no_one_here(page.title) || !names_no_one_here(page.heading)) return false;
  for (const PageEntry& entry : page.entries) {
    if (entry.section != Section::parents) continue;
    const std::size_t end = name_end(entry);
    for (const EntryLink& link : entry.links) {
      if (link.begin < end && draft.page_index(link.file) != none) return false;
    }
    if (!names_no_one(name_of_entry(entry, end))) return false;
  }
  return true;
}

// How the entries link a page: by the name of an entry, or as a wedding
// (the rest of a "married with" entry, or a line of that section that
// names no one).
struct PageLinks {
  std::vector<bool> named;
  std::vector<bool> wedding;
};

PageLinks links_of_pages(const FamilyDraft& draft) {
  PageLinks links{std::vector<bool>(draft.pages.size(), false),
                  std::vector<bool>(draft.pages.size(), false)};
  for (const DraftPage& page : draft.pages) {
    for (const PageEntry& entry : page.reading.entries) {
      const std::size_t end = name_end(entry);
      for (const EntryLink& link : entry.links) {
        const std::size_t target = draft.page_index(link.file);
        if (target == none) continue;
        if (link.begin < end && !entry.introduces) {
          links.named[target] = true;
        } else if (entry.section == Section::married) {
          links.wedding[target] = true;
        }
      }
    }
  }
  return links;
}

void classify_pages(FamilyDraft& draft) {
  const PageLinks links = links_of_pages(draft);
  for (std::size_t i = 0; i < draft.pages.size(); ++i) {
    DraftPage& page = draft.pages[i];
    const PageReading& reading = page.reading;
    if (reading.parents_line > 0 && reading.blank_parent_link && !links.named[i] &&
        is_blank_template(draft, reading)) {
      draft.doubts.push_back(
          {FamilyDoubt::Kind::blank_template, {reading.page, reading.parents_line}, {}, ""});
      page.kind = PageKind::blank_template;
      continue;
    }
    // A page whose own sections speak of its person is theirs, unless a
    // marriage links it as its wedding.
    const bool own_sections =
        (reading.married_line > 0 || reading.children_line > 0) && !links.wedding[i];
    if (reading.parents_line > 0 || links.named[i] || own_sections) page.kind = PageKind::person;
  }
}

void read_life_facts(PageReading& page, Person& person) {
  const SpannedText title = split_trailing_life_span(page.title);
  const PagePlace at_title{page.page, page.title_line};
  if (title.span) {
    if (title.span->birth) person.birth = Event{title.span->birth, "", "", at_title};
    if (title.span->death) person.death = Event{title.span->death, "", "", at_title};
  }
  for (const PageLine& line : page.life_lines) {
    for (const std::string_view clause : clauses_of(line.text)) {
      auto reading = read_life_event(clause);
      if (!reading) continue;
      reading->event.from = {page.page, line.line};
      std::optional<Event>& slot = event_slot(person, reading->kind);
      // The line says more than the life span of the title, which it
      // replaces; of two lines the first counts.
      if (!slot || slot->from == at_title) slot = reading->event;
    }
  }
  person.date_label = date_label_of(page.page);
  if (person.date_label && person.birth && person.birth->date &&
      person.birth->date->kind == Date::Kind::exact &&
      points_agree(person.birth->date->point, *person.date_label)) {
    DatePoint& point = person.birth->date->point;
    if (point.month == 0 || (point.day == 0 && person.date_label->day != 0))
      point = *person.date_label;
    person.date_label_is_birth = true;
  }
  // Nothing else reads the residence lines: their texts, the most of a
  // page, are moved rather than copied.
  for (PageLine& line : page.residence)
    person.residence.push_back({std::move(line.text), {page.page, line.line}});
}

void make_page_people(FamilyDraft& draft) {
  // A person for each page and at most one for each entry: room for all of
  // them at once, as a person is large to move.
  std::size_t entries = 0;
  for (const DraftPage& page : draft.pages) entries += page.reading.entries.size();
  draft.nodes.reserve(draft.pages.size() + entries);
  for (std::size_t i = 0; i < draft.pages.size(); ++i) {
    DraftPage& page = draft.pages[i];
    if (page.kind != PageKind::person) continue;
    page.node = draft.nodes.size();
    PersonNode node;
    node.page = i;
    node.person.page = page.reading.page;
    read_life_facts(page.reading, node.person);
    draft.nodes.push_back(std::move(node));
  }
}

// A title or heading cut at the bound of a name is said in `left_out`.
void name_page_person(const PageReading& page, PersonNode& node, std::vector<LeftOut>& left_out,
                      std::vector<FamilyDoubt>& doubts) {
  Person& person = node.person;
  const std::string title = split_trailing_life_span(page.title).text;
  const std::string heading = split_trailing_life_span(page.heading).text;
  if (!names_no_one(title)) {
    person.name_from = {page.page, page.title_line};
    take_names(person, held_name(title, LeftOut::Kind::title_bytes, person.name_from, left_out),
               person.name_from, doubts);
    person.name_source = NameSource::title;
    return;
  }
  if (!names_no_one(heading)) {
    person.name_from = {page.page, page.heading_line};
    take_names(person, held_name(heading, LeftOut::Kind::heading_bytes, person.name_from, left_out),
               person.name_from, doubts);
    person.name_source = NameSource::heading;
    return;
  }
  std::string longest;
  for (const std::string& name : node.names) {
    if (!names_no_one(name) && count_words(name) > count_words(longest)) longest = name;
  }
  if (!longest.empty()) {
    person.name_source = NameSource::entry;
    person.name_from = person.named_at.empty() ? PagePlace{page.page, 0} : person.named_at.front();
    take_names(person, longest, person.name_from, doubts);
    return;
  }
  person.name = split_name(name_from_file(page.page));
  person.name_source = NameSource::file_name;
  person.name_from = {page.page, 0};
}

}  // namespace

FamilyDraft draft_of_pages(std::vector<PageReading> pages) {
  std::sort(pages.begin(), pages.end(), [](const PageReading& a, const PageReading& b) {
    return page_name_less(a.page, b.page);
  });
  FamilyDraft draft;
  draft.pages.reserve(pages.size());
  for (PageReading& page : pages) {
    read_entry_forms(page.entries);
    draft.page_of.emplace(page.page, draft.pages.size());
    draft.pages.push_back(DraftPage{std::move(page), PageKind::event, none});
  }
  classify_pages(draft);
  make_page_people(draft);
  return draft;
}

void name_page_people(FamilyDraft& draft) {
  for (PersonNode& node : draft.nodes) {
    if (node.page != none) {
      name_page_person(draft.pages[node.page].reading, node, draft.left_out, draft.doubts);
    }
  }
}

}  // namespace kinlist::build
