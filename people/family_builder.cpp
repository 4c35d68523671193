#include "people/family_builder.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "people/couples.h"
#include "people/entry_reading.h"
#include "people/entry_text.h"
#include "people/family_draft.h"
#include "people/family_names.h"
#include "people/page_people.h"
#include "people/people_merge.h"
#include "people/stated_sex.h"

namespace kinlist {
namespace {

using build::FamilyDraft;
using build::none;

// The family of the draft in its order, with indices of its own.
class Assembly {
 public:
  explicit Assembly(FamilyDraft& draft) : draft_(draft) {}

  Family family() && {
    place_people();
    place_event_pages();
    place_couples();
    for (std::size_t page = 0; page < draft_.pages.size(); ++page) {
      if (event_page_of_[page] != none) {
        link_event_page(page);
      } else if (draft_.pages[page].node != none) {
        cite_sources_of_person(page);
      }
    }
    add_wedding_pages_to_partners();
    for (Person& person : family_.people) {
      std::vector<EventPageIndex>& pages = person.event_pages;
      std::sort(pages.begin(), pages.end());
      pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    }
    family_.doubts = std::move(draft_.doubts);
    family_.left_out = left_out();
    for (const build::DraftPage& page : draft_.pages) {
      if (page.reading.unread) family_.unread_pages.push_back(page.reading.page);
    }
    return std::move(family_);
  }

 private:
  // The people in their order: each page's person, then the people without
  // a page it is the first to name.
  void place_people() {
    std::vector<std::vector<std::size_t>> first_named_on(draft_.pages.size());
    for (std::size_t i = 0; i < draft_.nodes.size(); ++i) {
      const build::PersonNode& node = draft_.nodes[i];
      if (node.page == none && node.merged_into == i) first_named_on[node.stated_on].push_back(i);
    }
    std::vector<std::size_t> order;
    for (std::size_t page = 0; page < draft_.pages.size(); ++page) {
      const std::size_t own = draft_.pages[page].node;
      if (own != none && draft_.nodes[own].merged_into == own) order.push_back(own);
      for (const std::size_t node : first_named_on[page]) order.push_back(node);
    }
    person_of_.assign(draft_.nodes.size(), none);
    for (std::size_t i = 0; i < order.size(); ++i) person_of_[order[i]] = i;
    for (std::size_t i = 0; i < draft_.nodes.size(); ++i)
      person_of_[i] = person_of_[draft_.nodes[i].merged_into];
    family_.people.reserve(order.size());
    for (const std::size_t node : order)
      family_.people.push_back(std::move(draft_.nodes[node].person));
  }

  void place_event_pages() {
    event_page_of_.assign(draft_.pages.size(), none);
    for (std::size_t page = 0; page < draft_.pages.size(); ++page) {
      const build::DraftPage& draft_page = draft_.pages[page];
      if (draft_page.kind != build::PageKind::event) continue;
      event_page_of_[page] = family_.event_pages.size();
      const PageReading& reading = draft_page.reading;
      std::string title = build::held_name(reading.title, LeftOut::Kind::title_bytes,
                                           {reading.page, reading.title_line}, draft_.left_out);
      family_.event_pages.push_back({reading.page, std::move(title), {}, {}});
    }
  }

  // The couples in the order of the entries that first state them, each
  // linked from its people; each person's own page's family first.
  void place_couples() {
    std::vector<std::size_t> order(draft_.couples.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return draft_.couples[a].first_stated < draft_.couples[b].first_stated;
    });
    std::vector<std::size_t> couple_of(draft_.couples.size());
    for (std::size_t i = 0; i < order.size(); ++i) couple_of[order[i]] = i;
    for (const std::size_t old : order) {
      Couple made = std::move(draft_.couples[old].couple);
      made.first = person_of_[made.first];
      if (made.second) made.second = person_of_[*made.second];
      for (std::size_t& child : made.children) child = person_of_[child];
      for (std::size_t& event : made.event_pages) event = event_page_of_[event];
      std::erase(made.event_pages, none);
      const CoupleIndex at = family_.couples.size();
      family_.people[made.first].partner_in.push_back(at);
      if (made.second) family_.people[*made.second].partner_in.push_back(at);
      for (const std::size_t child : made.children) family_.people[child].child_of.push_back(at);
      family_.couples.push_back(std::move(made));
    }
    for (std::size_t node = 0; node < draft_.nodes.size(); ++node) {
      if (draft_.nodes[node].own_family == none) continue;
      auto& child_of = family_.people[person_of_[node]].child_of;
      const std::size_t own = couple_of[draft_.nodes[node].own_family];
      const auto found = std::find(child_of.begin(), child_of.end(), own);
      if (found != child_of.end()) std::rotate(child_of.begin(), found, found + 1);
    }
  }

  // The people an event page links, and its sources.
  void link_event_page(std::size_t page) {
    const PageReading& reading = draft_.pages[page].reading;
    EventPage& event = family_.event_pages[event_page_of_[page]];
    for (const std::string& file : reading.linked_files) {
      const std::size_t target = draft_.page_index(file);
      if (target == none || draft_.pages[target].node == none) continue;
      event.people.push_back(person_of_[draft_.pages[target].node]);
    }
    build::keep_first_of_each(event.people);
    for (const PersonIndex person : event.people)
      family_.people[person].event_pages.push_back(event_page_of_[page]);
    for (const PageLine& line : reading.documents)
      event.sources.push_back(source_of(line, reading));
  }

  void cite_sources_of_person(std::size_t page) {
    const PageReading& reading = draft_.pages[page].reading;
    Person& person = family_.people[person_of_[draft_.pages[page].node]];
    for (const PageLine& line : reading.documents)
      person.sources.push_back(source_of(line, reading));
    build::keep_first_of_each(person.sources);
  }

  // The wedding's pages stand with both partners; family() keeps each page
  // of a person once.
  void add_wedding_pages_to_partners() {
    for (const Couple& made : family_.couples) {
      for (const EventPageIndex event : made.event_pages) {
        for (const std::optional<PersonIndex> partner :
             {std::optional<PersonIndex>(made.first), made.second}) {
          if (partner) family_.people[*partner].event_pages.push_back(event);
        }
      }
    }
  }

  // What the pages' readers and the build left out, by page and line.
  std::vector<LeftOut> left_out() {
    std::vector<LeftOut> all = std::move(draft_.left_out);
    for (const build::DraftPage& page : draft_.pages)
      all.insert(all.end(), page.reading.left_out.begin(), page.reading.left_out.end());
    std::stable_sort(all.begin(), all.end(), [&](const LeftOut& a, const LeftOut& b) {
      return std::pair{draft_.page_index(a.at.page), a.at.line} <
             std::pair{draft_.page_index(b.at.page), b.at.line};
    });
    return all;
  }

  // The source of a documents line: the same text on several pages is one.
  // The texts are looked up where the pages' readings hold them, which the
  // draft keeps while the family is put together.
  SourceIndex source_of(const PageLine& line, const PageReading& page) {
    const auto [found, fresh] =
        source_of_text_.emplace(std::string_view(line.text), family_.sources.size());
    if (fresh) family_.sources.push_back({line.text, line.addresses, {page.page, line.line}});
    return found->second;
  }

  FamilyDraft& draft_;
  Family family_;
  std::vector<std::size_t> person_of_;      // for each node, their place in family_.people
  std::vector<std::size_t> event_page_of_;  // for each page, its place in family_.event_pages
  std::unordered_map<std::string_view, SourceIndex> source_of_text_;
};

}  // namespace

Family build_family(std::vector<PageReading> pages) {
  FamilyDraft draft = build::draft_of_pages(std::move(pages));
  build::read_page_sexes(draft);
  build::read_entries(draft);
  build::name_page_people(draft);
  build::merge_people(draft);
  build::settle_sexes(draft);
  build::make_couples(draft);
  build::note_disagreements(draft);
  build::split_names(draft);
  return Assembly(draft).family();
}

}  // namespace kinlist
