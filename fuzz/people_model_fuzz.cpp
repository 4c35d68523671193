// The people model over any bytes in a set of pages, and its GEDCOM view.
// The first input byte picks the labels (the defaults, Dutch ones, or empty
// ones); the rest holds up to eight pages, parted by the line "~~", named
// 1800_a.htm, 1801_b.htm and so on (so that they can link each other) and
// fed in a shuffled order chosen by that byte too.
//
// Invariants: reading never fails and gives the same family whatever the
// order the pages come in; every index points into the family; each family
// link is stated from both sides (a child's child_of holds the couple whose
// children hold the child, a partner's partner_in the couple that names
// them); no couple is one person twice; every page person's page is one of
// the pages, once; every text is valid UTF-8 without control bytes; a name's
// parts give the name's words back, its prefix written once; every date is
// a day of the calendar; the GEDCOM file has lines of at most 255 bytes, valid
// UTF-8, each ended by CR LF, and as many FAMC as CHIL and FAMS as HUSB and
// WIFE lines, the same bytes for the same pages.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "gedcom/gedcom_file.h"
#include "pages/labels.h"
#include "pages/text_encoding.h"
#include "people/dates.h"
#include "people/family_reader.h"

namespace {

using namespace kinlist;

bool clean_text(const std::string& text) {
  if (!is_valid_utf8(text)) return false;
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The words of a text in byte order, for names whose words a split keeps.
std::vector<std::string> sorted_words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::sort(words.begin(), words.end());
  return words;
}

void check_event(const std::optional<Event>& event) {
  if (!event) return;
  FUZZ_CHECK(clean_text(event->place) && clean_text(event->note));
  if (event->date) {
    FUZZ_CHECK(is_calendar_point(event->date->point));
    if (event->date->kind == Date::Kind::between) FUZZ_CHECK(is_calendar_point(event->date->last));
  }
}

void check_family(const Family& family, const std::vector<std::string>& names) {
  const std::size_t people = family.people.size();
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < people; ++i) {
    const Person& person = family.people[i];
    if (!person.page.empty()) {
      FUZZ_CHECK(std::find(names.begin(), names.end(), person.page) != names.end());
      pages.push_back(person.page);
    }
    const PersonName& name = person.name;
    FUZZ_CHECK(!name.whole.empty() && clean_text(name.whole));
    if (name.surname.empty()) {
      // Whole, or without a last word that stands for a surname not known.
      FUZZ_CHECK(name.surname_prefix.empty() &&
                 (name.given == name.whole ||
                  (name.whole.starts_with(name.given + " ") &&
                   name.whole.find(' ', name.given.size() + 1) == std::string::npos)));
    } else {
      // The surname stands after the given names, or, written in capitals,
      // anywhere among them.
      FUZZ_CHECK(sorted_words(name.whole) == sorted_words(name.given + " " + name.surname));
      FUZZ_CHECK(name.surname.starts_with(name.surname_prefix));
      FUZZ_CHECK(name.surname.size() > name.surname_prefix.size());
    }
    for (const auto* event : {&person.birth, &person.death, &person.baptism, &person.burial})
      check_event(*event);
    for (const Note& note : person.notes) FUZZ_CHECK(clean_text(note.text));
    for (const Note& note : person.residence) FUZZ_CHECK(clean_text(note.text));
    for (const SourceIndex source : person.sources) FUZZ_CHECK(source < family.sources.size());
    for (const EventPageIndex page : person.event_pages)
      FUZZ_CHECK(page < family.event_pages.size());
    for (const CoupleIndex couple : person.child_of) {
      FUZZ_CHECK(couple < family.couples.size());
      const auto& children = family.couples[couple].children;
      FUZZ_CHECK(std::count(children.begin(), children.end(), i) == 1);
    }
    for (const CoupleIndex couple : person.partner_in) {
      FUZZ_CHECK(couple < family.couples.size());
      const Couple& partners = family.couples[couple];
      FUZZ_CHECK(partners.first == i || partners.second == i);
    }
  }
  std::sort(pages.begin(), pages.end());
  FUZZ_CHECK(std::adjacent_find(pages.begin(), pages.end()) == pages.end());
  for (std::size_t c = 0; c < family.couples.size(); ++c) {
    const Couple& couple = family.couples[c];
    FUZZ_CHECK(couple.first < people && (!couple.second || *couple.second < people));
    FUZZ_CHECK(!couple.second || *couple.second != couple.first);
    check_event(couple.marriage);
    auto holds = [&](const std::vector<CoupleIndex>& list) {
      return std::count(list.begin(), list.end(), c) == 1;
    };
    FUZZ_CHECK(holds(family.people[couple.first].partner_in));
    if (couple.second) FUZZ_CHECK(holds(family.people[*couple.second].partner_in));
    for (const PersonIndex child : couple.children) {
      FUZZ_CHECK(child < people && holds(family.people[child].child_of));
    }
    for (const EventPageIndex page : couple.event_pages)
      FUZZ_CHECK(page < family.event_pages.size());
  }
  for (const EventPage& page : family.event_pages) {
    FUZZ_CHECK(std::find(names.begin(), names.end(), page.page) != names.end());
    FUZZ_CHECK(!std::binary_search(pages.begin(), pages.end(), page.page));
    FUZZ_CHECK(clean_text(page.title));
    for (const PersonIndex person : page.people) FUZZ_CHECK(person < people);
  }
  for (const Source& source : family.sources) {
    FUZZ_CHECK(clean_text(source.text));
    for (const std::string& address : source.links) FUZZ_CHECK(clean_text(address));
  }
}

void check_gedcom(const std::string& file) {
  std::size_t counts[6] = {};
  static const char* const tags[6] = {"1 FAMC ", "1 CHIL ", "1 FAMS ",
                                      "1 HUSB ", "1 WIFE ", "0 TRLR"};
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    FUZZ_CHECK(end != std::string::npos);
    const std::string_view line(file.data() + at, end - at);
    FUZZ_CHECK(line.size() <= 255 && is_valid_utf8(line));
    FUZZ_CHECK(line.find('\r') == std::string_view::npos &&
               line.find('\n') == std::string_view::npos);
    // No line separator that a reader could split the line at, and no text
    // that a reader would take for a pointer: a value that begins and ends
    // with "@" is an id between two "@" and nothing else.
    for (const std::string_view separator : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xC2\x85"})
      FUZZ_CHECK(line.find(separator) == std::string_view::npos);
    const std::size_t tag_end = line.find(' ', line.find(' ') + 1);
    const std::string_view value =
        tag_end == std::string_view::npos ? std::string_view() : line.substr(tag_end + 1);
    if (!line.starts_with("0 ") && value.size() >= 2 && value.front() == '@' &&
        value.back() == '@') {
      FUZZ_CHECK(value.substr(1, value.size() - 2).find('@') == std::string_view::npos);
    }
    for (int t = 0; t < 6; ++t) {
      if (line.starts_with(tags[t])) ++counts[t];
    }
    at = end + 2;
  }
  FUZZ_CHECK(counts[0] == counts[1] && counts[2] == counts[3] + counts[4] && counts[5] == 1);
}

Family read_in_order(const std::vector<PageText>& pages, const std::vector<std::size_t>& order,
                     const LabelSet& labels) {
  FamilyReader reader(labels);
  for (const std::size_t i : order) {
    reader.begin_page(pages[i].name);
    std::string_view text = pages[i].text;
    while (true) {
      const std::size_t end = text.find('\n');
      reader.read_line(text.substr(0, end));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }
  return reader.family();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  std::string_view rest = kinlist::fuzz::as_text(data + 1, size - 1);
  LabelSet labels;
  if (choice % 3 == 1) {
    labels.parents_label = "ouders";
    labels.married_label = "gehuwd met";
    labels.children_label = "kinderen";
    labels.residence_label = "woonplaats";
    labels.documents_label = "bronnen";
  }
  if (choice % 3 == 2) {
    for (std::string* label : {&labels.parents_label, &labels.married_label, &labels.children_label,
                               &labels.residence_label, &labels.documents_label}) {
      label->clear();
    }
  }
  std::vector<PageText> pages;
  std::vector<std::string> names;
  while (pages.size() < 8) {
    const std::size_t end = rest.find("\n~~\n");
    std::string name =
        std::to_string(1800 + pages.size()) + "_" + static_cast<char>('a' + pages.size()) + ".htm";
    names.push_back(name);
    pages.push_back({name, std::string(rest.substr(0, end))});
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 4);
  }
  std::vector<std::size_t> order(pages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const Family family = read_in_order(pages, order, labels);
  check_family(family, names);
  GedcomOptions options;
  options.current_year = 2026;
  options.living = static_cast<GedcomOptions::Living>(choice / 3 % 3);
  const std::string file = gedcom_file(family, options).bytes;
  check_gedcom(file);
  // Another order of the same pages gives the same file.
  std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(choice % order.size()),
              order.end());
  std::reverse(order.begin(), order.end());
  FUZZ_CHECK(gedcom_file(read_in_order(pages, order, labels), options).bytes == file);
  return 0;
}
