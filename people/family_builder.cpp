#include "people/family_builder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "pages/page_list.h"
#include "pages/text_encoding.h"
#include "people/dates.h"
#include "people/event_text.h"
#include "people/html_text.h"
#include "people/namesakes.h"
#include "people/person_names.h"

namespace kinlist {
namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

std::string_view trimmed(std::string_view text, std::string_view also = "") {
  auto trims = [&](char c) { return c == ' ' || also.find(c) != std::string_view::npos; };
  while (!text.empty() && trims(text.front())) text.remove_prefix(1);
  while (!text.empty() && trims(text.back())) text.remove_suffix(1);
  return text;
}

// Where a person's event of that kind is kept.
std::optional<Event>& event_slot(Person& person, LifeEventKind kind) {
  switch (kind) {
    case LifeEventKind::birth:
      return person.birth;
    case LifeEventKind::baptism:
      return person.baptism;
    case LifeEventKind::death:
      return person.death;
    case LifeEventKind::burial:
      break;
  }
  return person.burial;
}

// Where an entry's name ends: at its first comma, bracket or semicolon
// outside the text of a link. The links stand in the order of the text.
std::size_t name_end(const PageEntry& entry) {
  std::size_t link = 0;
  for (std::size_t at = 0; at < entry.text.size(); ++at) {
    while (link < entry.links.size() && entry.links[link].end <= at) ++link;
    const bool inside_link = link < entry.links.size() && at >= entry.links[link].begin;
    const char c = entry.text[at];
    if ((c == ',' || c == '(' || c == ';') && !inside_link) return at;
  }
  return entry.text.size();
}

// The indexes, each once, in the order of their first place.
void keep_first_of_each(std::vector<std::size_t>& indexes) {
  std::unordered_set<std::size_t> seen;
  std::erase_if(indexes, [&](std::size_t index) { return !seen.insert(index).second; });
}

// The text as the model holds a name or title: whole up to max_name_bytes,
// else cut there, between two UTF-8 characters.
std::string held_name(std::string_view text) {
  if (text.size() <= max_name_bytes) return std::string(text);
  std::size_t end = max_name_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

bool has_lower_case_letter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xC3) return true;
  }
  return false;
}

std::size_t count_words(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : text) {
    if (c == ' ') {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++words;
    }
  }
  return words;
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

std::optional<std::int32_t> year_of(const std::optional<Event>& event) {
  if (!event || !event->date) return std::nullopt;
  return event->date->point.year;
}

// The clauses of a text, parted by commas and semicolons where the next one
// begins with a life event's word: "born 1842, died 1843" is two, "born at
// Ee, Dongeradeel" one.
std::vector<std::string_view> clauses_of(std::string_view text) {
  std::vector<std::string_view> clauses;
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != ',' && text[at] != ';') continue;
    const std::string_view next = trimmed(text.substr(at + 1));
    const std::size_t next_end = std::min(next.find_first_of(",;"), next.size());
    if (!read_life_event(next.substr(0, next_end)) && text[at] == ',') continue;
    clauses.push_back(trimmed(text.substr(from, at - from)));
    from = at + 1;
  }
  clauses.push_back(trimmed(text.substr(from)));
  return clauses;
}

// A person before people without a page are made one.
struct Node {
  std::size_t page = none;       // their own page; none for a person without a page
  std::size_t stated_on = none;  // the page whose entry names a person without a page
  Person person;
  std::vector<std::string> names;  // every name they go by
};

struct ParentStatement {
  std::size_t child, parent;
  PagePlace at;
};
struct SpouseStatement {
  std::size_t from, to;
  std::optional<Event> marriage;
  std::vector<std::size_t> event_pages;
  PagePlace at;
  std::size_t page;
};
struct ChildStatement {
  std::size_t parent, child;
  PagePlace at;
};

class Builder {
 public:
  explicit Builder(std::vector<PageReading> pages) : pages_(std::move(pages)) {
    std::sort(pages_.begin(), pages_.end(), [](const PageReading& a, const PageReading& b) {
      return page_name_less(a.page, b.page);
    });
    for (std::size_t i = 0; i < pages_.size(); ++i) page_of_.emplace(pages_[i].page, i);
  }

  Family build() {
    classify_pages();
    make_page_people();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (is_person_[i]) read_entries(i);
    }
    name_page_people();
    merge_people();
    make_couples();
    find_disagreements();
    return assemble();
  }

 private:
  std::size_t page_index(const std::string& file) const {
    const auto found = page_of_.find(file);
    return found == page_of_.end() ? none : found->second;
  }

  void classify_pages() {
    std::vector<bool> named(pages_.size(), false);
    for (const PageReading& page : pages_) {
      for (const PageEntry& entry : page.entries) {
        const std::size_t end = name_end(entry);
        for (const EntryLink& link : entry.links) {
          const std::size_t target = page_index(link.file);
          if (link.begin < end && target != none) named[target] = true;
        }
      }
    }
    is_person_.assign(pages_.size(), false);
    is_template_.assign(pages_.size(), false);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const PageReading& page = pages_[i];
      if (page.parents_line > 0 && page.blank_parent_link && !named[i] && is_blank_template(page)) {
        doubts_.push_back(
            {FamilyDoubt::Kind::blank_template, {page.page, page.parents_line}, {}, ""});
        is_template_[i] = true;
        continue;
      }
      is_person_[i] = page.parents_line > 0 || named[i];
    }
  }

  bool is_blank_template(const PageReading& page) const {
    if (has_lower_case_letter(page.title) || has_lower_case_letter(page.heading)) return false;
    for (const PageEntry& entry : page.entries) {
      if (entry.section != Section::parents) continue;
      const std::size_t end = name_end(entry);
      for (const EntryLink& link : entry.links) {
        if (link.begin < end && page_index(link.file) != none) return false;
      }
      if (!names_no_one(entry.text.substr(0, end))) return false;
    }
    return true;
  }

  void make_page_people() {
    page_node_.assign(pages_.size(), none);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (!is_person_[i]) continue;
      page_node_[i] = nodes_.size();
      Node node;
      node.page = i;
      node.person.page = pages_[i].page;
      read_life_facts(pages_[i], node.person);
      nodes_.push_back(std::move(node));
    }
  }

  void read_life_facts(const PageReading& page, Person& person) {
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
    for (const PageLine& line : page.residence)
      person.residence.push_back({line.text, {page.page, line.line}});
  }

  // What an entry names.
  struct Resolved {
    std::size_t node = none;
    bool names_someone = false;  // a person without a page, not made
    std::string name_text;
    std::string rest;
    std::vector<std::size_t> event_pages;
  };

  // With `may_create` false, a person without a page is only named (in
  // name_text), not made.
  Resolved resolve(std::size_t page_index_of_entry, const PageEntry& entry, bool may_create) {
    Resolved resolved;
    const std::size_t end = name_end(entry);
    resolved.name_text = std::string(trimmed(std::string_view(entry.text).substr(0, end)));
    std::string wanted;
    // The links to event pages, whose texts the rest leaves out.
    std::vector<const EntryLink*> event_links;
    for (const EntryLink& link : entry.links) {
      const std::size_t target = page_index(link.file);
      if (target == none) {
        if (link.begin < end && wanted.empty() && !link.file.empty() && link.file != ".htm")
          wanted = link.file;
        continue;
      }
      if (is_person_[target]) {
        if (link.begin < end && resolved.node == none) resolved.node = page_node_[target];
      } else {
        resolved.event_pages.push_back(target);
        event_links.push_back(&link);
      }
    }
    keep_first_of_each(resolved.event_pages);
    // The rest: after the name (and a life span right after it), without
    // the texts of the event pages' links.
    std::size_t rest_from = end;
    std::optional<LifeSpan> span;
    if (rest_from < entry.text.size() && entry.text[rest_from] == '(') {
      const std::size_t close = entry.text.find(')', rest_from);
      if (close != std::string::npos) {
        span =
            read_life_span(std::string_view(entry.text).substr(rest_from, close - rest_from + 1));
        if (span) rest_from = close + 1;
      }
    }
    std::string rest;
    std::size_t link = 0;
    for (std::size_t at = rest_from; at < entry.text.size(); ++at) {
      while (link < event_links.size() && event_links[link]->end <= at) ++link;
      if (link < event_links.size() && at >= event_links[link]->begin) continue;
      rest.push_back(entry.text[at]);
    }
    resolved.rest = tidy_rest(rest);

    const PagePlace at{pages_[page_index_of_entry].page, entry.line};
    if (resolved.node == none && !names_no_one(resolved.name_text)) {
      if (!may_create) {
        resolved.names_someone = true;
        return resolved;
      }
      resolved.name_text = name_held(resolved.name_text, LeftOut::Kind::entry_name_bytes, at);
      Node node;
      node.stated_on = page_index_of_entry;
      node.person.name = split_name(resolved.name_text);
      node.person.name_source = NameSource::entry;
      node.person.name_from = at;
      node.names.push_back(resolved.name_text);
      if (span && span->birth) node.person.birth = Event{span->birth, "", "", at};
      if (span && span->death) node.person.death = Event{span->death, "", "", at};
      wanted_.push_back(wanted);
      resolved.node = nodes_.size();
      nodes_.push_back(std::move(node));
    } else if (resolved.node != none) {
      resolved.name_text = name_held(resolved.name_text, LeftOut::Kind::entry_name_bytes, at);
      nodes_[resolved.node].names.push_back(resolved.name_text);
      nodes_[resolved.node].person.named_at.push_back(at);
    }
    return resolved;
  }

  // The rest of an entry without empty brackets, "see" at its end, and the
  // commas and blanks around it.
  static std::string tidy_rest(const std::string& rest) {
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
    for (const std::string_view see : {" see also", " see", " zie ook", " zie"}) {
      if (text.ends_with(see)) text.erase(text.size() - see.size());
    }
    if (text == "see" || text == "see also" || text == "zie") text.clear();
    return std::string(trimmed(text, ",;.: "));
  }

  // Life events in the rest of an entry of a person without a page; the
  // other clauses are a note.
  void take_rest_of_person(std::size_t node, const std::string& rest, const PagePlace& at) {
    if (rest.empty() || nodes_[node].page != none) return;
    Person& person = nodes_[node].person;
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
      const std::string_view kept = without_enclosing_brackets(trimmed(clause, ",;."));
      if (kept.empty()) continue;
      if (!note.empty()) note += "; ";
      note += kept;
    }
    if (!note.empty()) person.notes.push_back({note, at});
  }

  void read_entries(std::size_t page) {
    const PageReading& facts = pages_[page];
    const std::size_t self = page_node_[page];
    std::size_t parents = 0;
    std::size_t last_spouse = none;
    for (const PageEntry& entry : facts.entries) {
      const PagePlace at{facts.page, entry.line};
      const bool third_parent = entry.section == Section::parents && parents == 2;
      Resolved resolved = resolve(page, entry, !third_parent);
      if (resolved.node == self) resolved.node = none;  // a page that names its own person
      if (third_parent && (resolved.node != none || resolved.names_someone)) {
        doubts_.push_back({FamilyDoubt::Kind::more_than_two_parents, at, {}, resolved.name_text});
        continue;
      }
      if (resolved.node == none) {
        if (entry.section == Section::married && !resolved.event_pages.empty() &&
            last_spouse != none) {
          // Each page once: make_couples() keeps the first of each.
          auto& pages = spouses_[last_spouse].event_pages;
          pages.insert(pages.end(), resolved.event_pages.begin(), resolved.event_pages.end());
        } else if (count_words(entry.text) >= 2) {
          nodes_[self].person.notes.push_back({entry.text, at});
        }
        continue;
      }
      switch (entry.section) {
        case Section::parents:
          if (parents == 2) {
            doubts_.push_back(
                {FamilyDoubt::Kind::more_than_two_parents, at, {}, resolved.name_text});
            break;
          }
          ++parents;
          parent_statements_.push_back({self, resolved.node, at});
          take_rest_of_person(resolved.node, resolved.rest, at);
          break;
        case Section::married: {
          SpouseStatement spouse{self, resolved.node, std::nullopt, resolved.event_pages, at, page};
          if (!resolved.rest.empty()) {
            Event marriage = read_event_text(resolved.rest);
            marriage.from = at;
            spouse.marriage = marriage;
          }
          last_spouse = spouses_.size();
          spouses_.push_back(std::move(spouse));
          break;
        }
        case Section::children:
          child_statements_.push_back({self, resolved.node, at});
          take_rest_of_person(resolved.node, resolved.rest, at);
          break;
        default:
          break;
      }
    }
  }

  void merge_people() {
    std::vector<NamesakeNode> namesakes(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      NamesakeNode& namesake = namesakes[i];
      Node& node = nodes_[i];
      namesake.has_page = node.page != none;
      if (namesake.has_page) {
        namesake.names.push_back(node.person.name.whole);
        namesake.at = {node.person.page, 0};
      } else {
        namesake.stated_on = pages_[node.stated_on].page;
        namesake.at = node.person.name_from;
      }
      namesake.names.insert(namesake.names.end(), node.names.begin(), node.names.end());
      namesake.birth_year = year_of(node.person.birth);
      namesake.death_year = year_of(node.person.death);
    }
    // People without a page who link the same missing page are tied by it.
    std::map<std::string, std::size_t> by_wanted;
    auto tie = [&](std::size_t a, NamesakeTie::Kind kind, std::size_t b) {
      namesakes[a].ties.push_back({kind, b});
    };
    std::map<std::size_t, std::vector<std::size_t>> parents_of;
    for (const ParentStatement& statement : parent_statements_) {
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
    for (const SpouseStatement& statement : spouses_) {
      tie(statement.from, NamesakeTie::Kind::partner_of, statement.to);
      tie(statement.to, NamesakeTie::Kind::partner_of, statement.from);
    }
    for (const ChildStatement& statement : child_statements_) {
      tie(statement.parent, NamesakeTie::Kind::parent_of, statement.child);
      tie(statement.child, NamesakeTie::Kind::child_of, statement.parent);
    }
    NamesakeMerge merge = merge_namesakes(namesakes);
    // Two people without a page who link the same missing page are one,
    // whatever their names; but not where the first of them has been
    // joined to a person with a page by name and ties: the missing page
    // alone cannot say that the second is that person too (it could make
    // someone their own parent).
    const auto joined_into = [&](std::size_t node) {
      while (merge.one_with[node] != node) node = merge.one_with[node];
      return node;
    };
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].page != none || wanted_of(i).empty()) continue;
      const auto [found, fresh] = by_wanted.emplace(wanted_of(i), i);
      if (fresh || merge.one_with[i] != i) continue;
      const std::size_t into = joined_into(found->second);
      if (nodes_[into].page == none) merge.one_with[i] = into;
    }
    // Follow each to the one that stands for all: a person joined by the
    // missing page may have stood for others.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      std::size_t into = i;
      while (merge.one_with[into] != into) into = merge.one_with[into];
      merge.one_with[i] = into;
    }
    one_with_ = std::move(merge.one_with);
    doubts_.insert(doubts_.end(), merge.doubts.begin(), merge.doubts.end());
    left_out_.insert(left_out_.end(), merge.left_out.begin(), merge.left_out.end());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const std::size_t into = one_with_[i];
      if (into == i) continue;
      Person& target = nodes_[into].person;
      Person& source = nodes_[i].person;
      for (auto slot : {&Person::birth, &Person::death, &Person::baptism, &Person::burial}) {
        if (!(target.*slot)) target.*slot = source.*slot;
      }
      if (nodes_[into].page == none) {
        target.notes.insert(target.notes.end(), source.notes.begin(), source.notes.end());
      }
      target.named_at.push_back(source.name_from);
      target.named_at.insert(target.named_at.end(), source.named_at.begin(), source.named_at.end());
    }
    auto redirect = [&](std::size_t& node) { node = one_with_[node]; };
    for (ParentStatement& statement : parent_statements_) {
      redirect(statement.child);
      redirect(statement.parent);
    }
    for (SpouseStatement& statement : spouses_) {
      redirect(statement.from);
      redirect(statement.to);
    }
    for (ChildStatement& statement : child_statements_) {
      redirect(statement.parent);
      redirect(statement.child);
    }
  }

  const std::string& wanted_of(std::size_t node) const {
    static const std::string nothing;
    // wanted_ holds one text per person without a page, in the order they
    // were made, after the people with a page.
    const std::size_t first_text = nodes_.size() - wanted_.size();
    return node < first_text ? nothing : wanted_[node - first_text];
  }

  std::size_t couple(std::size_t first, std::size_t second, const PagePlace& at, std::size_t page) {
    const std::pair<std::size_t, std::size_t> key =
        second == none ? std::pair{first, none}
                       : std::pair{std::min(first, second), std::max(first, second)};
    const auto found = couple_of_.find(key);
    if (found != couple_of_.end()) {
      // The couple stands where it is first stated in the pages' order.
      const std::pair<std::size_t, std::int32_t> order{page, at.line};
      if (order < couple_order_[found->second]) {
        couple_order_[found->second] = order;
        couples_[found->second].from = at;
      }
      return found->second;
    }
    Couple made;
    made.first = first;
    if (second != none) made.second = second;
    made.from = at;
    couple_of_.emplace(key, couples_.size());
    couple_order_.push_back({page, at.line});
    couples_.push_back(std::move(made));
    return couples_.size() - 1;
  }

  void add_child(std::size_t couple_index, std::size_t child) {
    if (children_held_.emplace(couple_index, child).second)
      couples_[couple_index].children.push_back(child);
  }

  bool in_couple(std::size_t couple_index, std::size_t person) const {
    const Couple& c = couples_[couple_index];
    return c.first == person || (c.second && *c.second == person);
  }

  void make_couples() {
    // The parents a page names, in its order.
    std::map<std::size_t, std::vector<std::size_t>> parents_of;
    for (const ParentStatement& statement : parent_statements_) {
      if (statement.parent == statement.child) continue;
      auto& parents = parents_of[statement.child];
      if (std::find(parents.begin(), parents.end(), statement.parent) != parents.end()) continue;
      parents.push_back(statement.parent);
      own_parents_at_.emplace(statement.child, statement.at);
    }
    for (const auto& [child, parents] : parents_of) {
      const std::size_t page = nodes_[child].page;
      own_family_[child] =
          couple(parents[0], parents.size() > 1 ? parents[1] : none, own_parents_at_[child], page);
    }
    for (const SpouseStatement& statement : spouses_) {
      if (statement.from == statement.to) continue;
      Couple& made = couples_[couple(statement.from, statement.to, statement.at, statement.page)];
      made.married = true;
      if (!made.marriage && statement.marriage) made.marriage = statement.marriage;
      made.event_pages.insert(made.event_pages.end(), statement.event_pages.begin(),
                              statement.event_pages.end());
    }
    for (Couple& made : couples_) keep_first_of_each(made.event_pages);
    // The couples of two partners each parent is in, counted once: the
    // children below add only couples of one parent.
    partnered_.clear();
    for (std::size_t i = 0; i < couples_.size(); ++i) {
      if (!couples_[i].second) continue;
      for (const std::size_t partner : {couples_[i].first, *couples_[i].second}) {
        if (partner == *couples_[i].second && partner == couples_[i].first) continue;
        auto& [count, last] = partnered_[partner];
        ++count;
        last = i;
      }
    }
    for (const ChildStatement& statement : child_statements_) {
      if (statement.parent == statement.child) continue;
      const auto own = own_family_.find(statement.child);
      if (own != own_family_.end()) {
        if (in_couple(own->second, statement.parent)) {
          add_child(own->second, statement.child);
          continue;
        }
        doubts_.push_back({FamilyDoubt::Kind::child_with_other_parents, statement.at,
                           own_parents_at_[statement.child],
                           nodes_[statement.child].person.name.whole});
      }
      add_child(family_for_child_of(statement.parent, statement.at), statement.child);
    }
    for (const auto& [child, family] : own_family_) add_child(family, child);
  }

  // The family of a parent that a child without parents of their own goes
  // into: the parent's one couple, else the parent alone.
  std::size_t family_for_child_of(std::size_t parent, const PagePlace& at) {
    const auto found = partnered_.find(parent);
    if (found != partnered_.end() && found->second.first == 1) return found->second.second;
    const std::size_t page = nodes_[parent].page;
    return couple(parent, none, at, page == none ? 0 : page);
  }

  void find_disagreements() {
    std::set<std::pair<std::size_t, std::size_t>> listed;
    std::map<std::size_t, PagePlace> children_at;
    for (const ChildStatement& statement : child_statements_) {
      listed.emplace(statement.parent, statement.child);
      children_at.emplace(statement.parent, statement.at);
    }
    for (const ParentStatement& statement : parent_statements_) {
      const auto section = children_at.find(statement.parent);
      if (section == children_at.end() || nodes_[statement.parent].page == none) continue;
      if (listed.count({statement.parent, statement.child}) == 0) {
        doubts_.push_back({FamilyDoubt::Kind::parent_not_listing_child, statement.at,
                           section->second, nodes_[statement.parent].person.name.whole});
      }
    }
    std::set<std::pair<std::size_t, std::size_t>> married;
    for (const SpouseStatement& statement : spouses_) married.emplace(statement.from, statement.to);
    for (const SpouseStatement& statement : spouses_) {
      if (nodes_[statement.to].page == none || statement.from == statement.to) continue;
      if (married.count({statement.to, statement.from}) == 0) {
        doubts_.push_back({FamilyDoubt::Kind::spouse_not_listing_marriage,
                           statement.at,
                           {nodes_[statement.to].person.page, 0},
                           nodes_[statement.to].person.name.whole});
      }
    }
  }

  void name_page_people() {
    for (Node& node : nodes_) {
      if (node.page == none) continue;
      const PageReading& page = pages_[node.page];
      Person& person = node.person;
      const std::string title = split_trailing_life_span(page.title).text;
      const std::string heading = split_trailing_life_span(page.heading).text;
      if (!names_no_one(title)) {
        person.name_from = {page.page, page.title_line};
        person.name = split_name(name_held(title, LeftOut::Kind::title_bytes, person.name_from));
        person.name_source = NameSource::title;
        continue;
      }
      if (!names_no_one(heading)) {
        person.name_from = {page.page, page.heading_line};
        person.name =
            split_name(name_held(heading, LeftOut::Kind::heading_bytes, person.name_from));
        person.name_source = NameSource::heading;
        continue;
      }
      std::string longest;
      for (const std::string& name : node.names) {
        if (!names_no_one(name) && count_words(name) > count_words(longest)) longest = name;
      }
      if (!longest.empty()) {
        person.name = split_name(longest);
        person.name_source = NameSource::entry;
        person.name_from =
            person.named_at.empty() ? PagePlace{page.page, 0} : person.named_at.front();
        continue;
      }
      person.name = split_name(name_from_file(page.page));
      person.name_source = NameSource::file_name;
      person.name_from = {page.page, 0};
    }
  }

  // The event pages with the people they link, the sources of the pages,
  // and each person's event pages, the weddings' among them, in order.
  void link_pages(Family& family, const std::vector<std::size_t>& index_of,
                  const std::vector<std::size_t>& event_index) {
    for (std::size_t page = 0; page < pages_.size(); ++page) {
      const PageReading& facts = pages_[page];
      if (event_index[page] != none) {
        EventPage& event = family.event_pages[event_index[page]];
        for (const std::string& file : facts.linked_files) {
          const std::size_t target = page_index(file);
          if (target == none || page_node_[target] == none) continue;
          event.people.push_back(index_of[page_node_[target]]);
        }
        keep_first_of_each(event.people);
        for (const PersonIndex person : event.people)
          family.people[person].event_pages.push_back(event_index[page]);
        for (const PageLine& line : facts.documents) {
          event.sources.push_back(source_of(line, facts.page, family.sources));
        }
      } else if (page_node_[page] != none) {
        Person& person = family.people[index_of[page_node_[page]]];
        for (const PageLine& line : facts.documents) {
          person.sources.push_back(source_of(line, facts.page, family.sources));
        }
        keep_first_of_each(person.sources);
      }
    }
    // The wedding's pages stand with both partners.
    for (const Couple& made : family.couples) {
      for (const EventPageIndex event : made.event_pages) {
        for (const std::optional<PersonIndex> partner :
             {std::optional<PersonIndex>(made.first), made.second}) {
          if (partner) family.people[*partner].event_pages.push_back(event);
        }
      }
    }
    for (Person& person : family.people) {
      std::vector<EventPageIndex>& pages = person.event_pages;
      std::sort(pages.begin(), pages.end());
      pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    }
  }

  // What the pages' readers and the names held left out, by page and line.
  std::vector<LeftOut> left_out() {
    for (const PageReading& page : pages_) {
      left_out_.insert(left_out_.end(), page.left_out.begin(), page.left_out.end());
    }
    std::stable_sort(left_out_.begin(), left_out_.end(), [&](const LeftOut& a, const LeftOut& b) {
      return std::pair{page_index(a.at.page), a.at.line} <
             std::pair{page_index(b.at.page), b.at.line};
    });
    return std::move(left_out_);
  }

  // The name or title as the model holds it (held_name()); one that is
  // cut is said in left_out_.
  std::string name_held(std::string_view text, LeftOut::Kind kind, const PagePlace& at) {
    if (text.size() > max_name_bytes) left_out_.push_back({kind, at, text.size()});
    return held_name(text);
  }

  SourceIndex source_of(const PageLine& line, const std::string& page,
                        std::vector<Source>& sources) {
    const auto [found, fresh] = source_of_text_.emplace(line.text, sources.size());
    if (fresh) sources.push_back({line.text, line.addresses, {page, line.line}});
    return found->second;
  }

  Family assemble() {
    Family family;
    // The people in their order: each page's person, then the people
    // without a page it is the first to name.
    std::vector<std::vector<std::size_t>> first_named_on(pages_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].page == none && one_with_[i] == i)
        first_named_on[nodes_[i].stated_on].push_back(i);
    }
    std::vector<std::size_t> index_of(nodes_.size(), none);
    std::vector<std::size_t> order;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
      if (page_node_[page] != none && one_with_[page_node_[page]] == page_node_[page]) {
        order.push_back(page_node_[page]);
      }
      for (const std::size_t node : first_named_on[page]) order.push_back(node);
    }
    for (std::size_t i = 0; i < order.size(); ++i) index_of[order[i]] = i;
    for (std::size_t i = 0; i < nodes_.size(); ++i) index_of[i] = index_of[one_with_[i]];

    for (const std::size_t node : order) family.people.push_back(std::move(nodes_[node].person));

    // Couples in the order of the entries that first state them.
    std::vector<std::size_t> couple_order(couples_.size());
    for (std::size_t i = 0; i < couples_.size(); ++i) couple_order[i] = i;
    std::stable_sort(couple_order.begin(), couple_order.end(), [&](std::size_t a, std::size_t b) {
      return couple_order_[a] < couple_order_[b];
    });
    std::vector<std::size_t> couple_index(couples_.size());
    for (std::size_t i = 0; i < couple_order.size(); ++i) couple_index[couple_order[i]] = i;

    std::vector<std::size_t> event_index(pages_.size(), none);
    for (std::size_t page = 0; page < pages_.size(); ++page) {
      if (is_person_[page] || is_template_[page]) continue;
      event_index[page] = family.event_pages.size();
      const PageReading& facts = pages_[page];
      const std::string title =
          name_held(facts.title, LeftOut::Kind::title_bytes, {facts.page, facts.title_line});
      family.event_pages.push_back({facts.page, title, {}, {}});
    }

    for (const std::size_t old : couple_order) {
      Couple made = std::move(couples_[old]);
      made.first = index_of[made.first];
      if (made.second) made.second = index_of[*made.second];
      for (std::size_t& child : made.children) child = index_of[child];
      for (std::size_t& event : made.event_pages) event = event_index[event];
      std::erase(made.event_pages, none);
      const CoupleIndex at = family.couples.size();
      family.people[made.first].partner_in.push_back(at);
      if (made.second) family.people[*made.second].partner_in.push_back(at);
      for (const std::size_t child : made.children) family.people[child].child_of.push_back(at);
      family.couples.push_back(std::move(made));
    }
    // Each person's own page's family first.
    for (const auto& [child, family_of_page] : own_family_) {
      auto& child_of = family.people[index_of[child]].child_of;
      const std::size_t own = couple_index[family_of_page];
      const auto found = std::find(child_of.begin(), child_of.end(), own);
      if (found != child_of.end()) std::rotate(child_of.begin(), found, found + 1);
    }

    link_pages(family, index_of, event_index);
    family.doubts = std::move(doubts_);
    family.left_out = left_out();
    for (const PageReading& page : pages_) {
      if (page.unread) family.unread_pages.push_back(page.page);
    }
    return family;
  }

  std::vector<PageReading> pages_;
  std::unordered_map<std::string, std::size_t> page_of_;
  std::vector<bool> is_person_;
  std::vector<bool> is_template_;
  std::vector<std::size_t> page_node_;
  std::vector<Node> nodes_;
  std::vector<std::string> wanted_;
  std::vector<std::size_t> one_with_;
  std::vector<ParentStatement> parent_statements_;
  std::vector<SpouseStatement> spouses_;
  std::vector<ChildStatement> child_statements_;
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> couple_of_;
  std::vector<Couple> couples_;
  std::vector<std::pair<std::size_t, std::int32_t>> couple_order_;
  std::map<std::size_t, std::size_t> own_family_;
  // For each child whose own page names parents: the entry of the first.
  std::map<std::size_t, PagePlace> own_parents_at_;
  std::map<std::string, SourceIndex> source_of_text_;
  std::vector<FamilyDoubt> doubts_;
  std::vector<LeftOut> left_out_;
  // The children of each couple, by their couple's index and their own.
  std::set<std::pair<std::size_t, std::size_t>> children_held_;
  // For each person, how many couples of two they are in, and the last.
  std::unordered_map<std::size_t, std::pair<std::size_t, std::size_t>> partnered_;
};

}  // namespace

Family build_family(std::vector<PageReading> pages) { return Builder(std::move(pages)).build(); }

}  // namespace kinlist
