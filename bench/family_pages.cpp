#include "bench/family_pages.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

#include "bench/dice.h"
#include "bench/family_people.h"
#include "bench/family_words.h"
#include "bench/page_writer.h"

namespace kinlist::bench {
namespace {

std::string sentence(Dice& dice, std::size_t at_least) {
  std::string text = capitalised(dice.pick(words));
  while (text.size() < at_least) {
    text += ' ';
    text += dice.percent(4) ? dice.pick(places) : dice.pick(words);
    if (dice.percent(7)) text += dice.percent(50) ? "," : ".";
  }
  text += '.';
  return text;
}

// Narrative up to about `size` bytes: paragraphs written as one long line,
// or wrapped at about 70 characters as an editor does.
void write_narrative(PageWriter& page, Dice& dice, std::size_t size) {
  while (page.size() + 40 < size) {
    const std::size_t left = size - page.size();
    if (dice.percent(40)) {
      const std::size_t length =
          std::min<std::size_t>(left, static_cast<std::size_t>(dice.between(300, 4000)));
      page.line("<P>" + sentence(dice, length > 10 ? length - 10 : 1) + "</P>");
      continue;
    }
    page.line("<P>");
    const int rows = dice.between(2, 12);
    for (int row = 0; row < rows && page.size() + 80 < size; ++row) {
      page.line(sentence(dice, static_cast<std::size_t>(dice.between(50, 72))));
    }
    page.line("</P>");
    if (dice.percent(20)) page.line("");
  }
}

std::string link_to(const FamilyMember& person, const std::string& text) {
  return "<A HREF=\"" + person.name + "\">" + text + "</A>";
}

void write_parents(PageWriter& page, Dice& dice, const std::vector<FamilyMember>& people,
                   const FamilyMember& person) {
  page.line(dice.percent(70) ? "<b>parents</b>" : "<b>parents</b><BR>");
  auto parent_line = [&](int index, bool female) {
    if (index >= 0)
      return link_to(people[static_cast<std::size_t>(index)],
                     full_name(people[static_cast<std::size_t>(index)]));
    const std::string given = female ? dice.pick(female_names) : dice.pick(male_names);
    const std::string surname = female ? dice.pick(surnames) : person.surname;
    return capitalised(given + " " + surname) + ", no page known";
  };
  page.line(parent_line(person.father, false));
  page.line("<BR>");
  page.line(parent_line(person.mother, true));
  page.line("<BR>");
  page.line("<HR>");
}

// The residence section: occupations and places, and with
// `narrative_bytes` the narrative after them, up to about that size of the
// whole page.
void write_residence(PageWriter& page, Dice& dice, const FamilyMember& person,
                     std::size_t narrative_bytes) {
  page.line("<b>residence and occupations</b>");
  const int rows = dice.between(1, 12);
  for (int row = 0; row < rows; ++row) {
    if (dice.percent(10)) {
      page.line("<BR>");
    } else {
      page.line(std::to_string(person.year + 18 + 3 * row) + " " + dice.pick(occupations) + " at " +
                dice.pick(places));
    }
  }
  if (narrative_bytes > 0) write_narrative(page, dice, narrative_bytes);
  page.line(dice.percent(90) ? "<HR>" : "<hr>");
}

// The documents section, on most pages.
void write_documents(PageWriter& page, Dice& dice, const FamilyMember& person) {
  if (!dice.percent(60)) return;
  page.line(dice.percent(50) ? "<b>documents</b>" : "<b>documents</b><BR>");
  const int rows = dice.between(1, 16);
  for (int row = 0; row < rows; ++row) {
    const int roll = dice.between(1, 100);
    const std::string year = std::to_string(person.year + dice.between(0, 60));
    if (roll <= 8) {
      page.line("<IMG SRC=\"scan_" + year + ".jpg\" WIDTH=400><BR>");
    } else if (roll <= 11) {
      page.line("<A HREF=\"scans/" + underscored(person.surname) + year + "\".JPG\">scan</A>");
    } else if (roll <= 16) {
      page.line("<br>");
    } else {
      page.line(std::string(dice.pick(documents)) + " " + dice.pick(places) + " " + year +
                ", no. " + std::to_string(dice.between(1, 400)));
    }
  }
  page.line("<HR>");
}

// A person's page of about `size` bytes. Its narrative stands after its
// sections, where the people model does not read it, or with
// `narrative_in_residence` in its residence section, the last one, where
// the model reads it as a note.
void write_person_page(PageWriter& page, Dice& dice, const std::vector<FamilyMember>& people,
                       const std::vector<std::vector<int>>& children, int index, std::size_t size,
                       bool narrative_in_residence) {
  const FamilyMember& person = people[static_cast<std::size_t>(index)];
  const std::string name = full_name(person);
  const std::string place = dice.pick(places);
  page.line("<HTML>");
  page.line("<HEAD><TITLE>" + name + " (" + std::to_string(person.year) + ")</TITLE></HEAD>");
  page.line("<BODY BGCOLOR=\"WHITE\">");
  page.line("<H2>" + name + "</H2>");
  page.line("born " + written_date(person) + " at " + place + "<BR>");
  if (person.year < 1930) {
    page.line("died " + std::to_string(person.year + dice.between(1, 90)) + " at " +
              dice.pick(places) + "<BR>");
  }
  page.line("<HR>");
  if (person.has_parents_section) write_parents(page, dice, people, person);

  page.line("<b>married with</b><BR>");
  page.line(
      capitalised(std::string(person.female ? dice.pick(male_names) : dice.pick(female_names)) +
                  " " + dice.pick(surnames)) +
      ", " + std::to_string(person.year + dice.between(19, 35)) + " at " + place);
  page.line("<HR>");
  const std::vector<int>& own = children[static_cast<std::size_t>(index)];
  if (!own.empty()) {
    page.line("<b>children</b><BR>");
    for (int child : own) {
      const FamilyMember& c = people[static_cast<std::size_t>(child)];
      page.line(link_to(c, capitalised(c.given)) + ", " + std::to_string(c.year) + "<BR>");
    }
    page.line("<HR>");
  }
  if (narrative_in_residence) {
    write_documents(page, dice, person);
    write_residence(page, dice, person, size > 40 ? size - 40 : 1);
  } else {
    if (dice.percent(70)) write_residence(page, dice, person, 0);
    write_documents(page, dice, person);
    write_narrative(page, dice, size > 30 ? size - 30 : 0);
  }
  page.line("</BODY>");
  page.line("</HTML>");
}

void write_event_page(PageWriter& page, Dice& dice, const FamilyMember& event, std::size_t size) {
  page.line("<HTML>");
  page.line("<HEAD><TITLE>" + capitalised(event.given) + "</TITLE></HEAD>");
  page.line("<BODY>");
  page.line("<H2>" + capitalised(event.given) + ", " + written_date(event) + "</H2>");
  if (dice.percent(50)) {
    page.line("<b>documents</b>");
    const int rows = dice.between(1, 6);
    for (int row = 0; row < rows; ++row) {
      page.line(std::string(dice.pick(documents)) + " " + dice.pick(places) + " " +
                std::to_string(event.year));
    }
    page.line("<HR>");
  }
  write_narrative(page, dice, size > 30 ? size - 30 : 0);
  page.line("</BODY></HTML>");
}

// Six generations above the youngest person, every ancestor with a page;
// the oldest of them have parents without pages.
void add_ancestry(std::vector<FamilyMember>& people, Dice& dice) {
  FamilyMember youngest;
  youngest.year = 1992;
  youngest.month = 4;
  youngest.day = 17;
  youngest.surname = dice.pick(surnames);
  youngest.given = dice.pick(female_names);
  youngest.female = true;
  people.push_back(youngest);
  std::size_t generation_start = 0;
  for (int generation = 1; generation <= 6; ++generation) {
    const std::size_t generation_end = people.size();
    for (std::size_t child = generation_start; child < generation_end; ++child) {
      for (int parent = 0; parent < 2; ++parent) {
        FamilyMember ancestor;
        ancestor.female = parent == 1;
        ancestor.year = people[child].year - dice.between(22, 38);
        ancestor.month = dice.between(1, 12);
        ancestor.day = dice.between(1, 28);
        ancestor.surname = ancestor.female ? dice.pick(surnames) : people[child].surname;
        ancestor.given = ancestor.female ? dice.pick(female_names) : dice.pick(male_names);
        const int index = static_cast<int>(people.size());
        (ancestor.female ? people[child].mother : people[child].father) = index;
        people.push_back(ancestor);
      }
    }
    generation_start = generation_end;
  }
}

// A relative born between 18 and 45 years before `year`, or -1.
int find_parent(const std::vector<FamilyMember>& people, Dice& dice, int year, bool female) {
  for (int tries = 0; tries < 40; ++tries) {
    const auto& candidate = people[dice.below(people.size())];
    if (candidate.female == female && !candidate.is_event && candidate.year <= year - 18 &&
        candidate.year >= year - 45) {
      return static_cast<int>(&candidate - people.data());
    }
  }
  return -1;
}

void add_relatives(std::vector<FamilyMember>& people, Dice& dice, int count) {
  for (int added = 0; added < count; ++added) {
    FamilyMember person;
    person.year = dice.between(1680, 1985);
    if (dice.percent(90)) {
      person.month = dice.between(1, 12);
      person.day = dice.between(1, 28);
    }
    if (dice.percent(8)) {
      person.is_event = true;
      person.has_parents_section = false;
      const char* kind = dice.percent(50) ? "wedding" : "letter";
      person.given =
          std::string(kind) + " " + dice.pick(male_names) + " and " + dice.pick(female_names);
      person.surname = dice.pick(surnames);
    } else {
      person.female = dice.percent(50);
      person.surname = dice.pick(surnames);
      person.given = person.female ? dice.pick(female_names) : dice.pick(male_names);
      person.has_parents_section = dice.percent(92);
      if (person.has_parents_section && dice.percent(85)) {
        person.father = find_parent(people, dice, person.year, false);
        if (person.father >= 0)
          person.surname = people[static_cast<std::size_t>(person.father)].surname;
      }
      if (person.has_parents_section && dice.percent(85)) {
        person.mother = find_parent(people, dice, person.year, true);
      }
    }
    people.push_back(person);
  }
}

// Integer arithmetic only, so that the sizes are the same on every machine:
// low + (high - low) * u * u for u from 0 to 1 puts most pages near the low end.
std::size_t page_size(Dice& dice, const FamilyShape& shape) {
  std::uint64_t low = shape.small_page_bytes;
  std::uint64_t high = shape.medium_page_bytes;
  // A few pages between the usual sizes and the big ones.
  if (dice.percent(shape.between_page_percent)) {
    low = high;
    high *= 4;
  }
  constexpr int bits = 20;
  const std::uint64_t u = dice.below(std::uint64_t{1} << bits);
  return static_cast<std::size_t>(low + (((high - low) * u >> bits) * u >> bits));
}

// The bench family's people: the youngest with six generations of
// ancestors, then relatives of random years, some of them event pages.
std::vector<FamilyMember> bench_members(Dice& dice, const FamilyShape& shape) {
  std::vector<FamilyMember> people;
  add_ancestry(people, dice);
  add_relatives(people, dice, std::max(0, shape.page_count - static_cast<int>(people.size())));
  people.resize(std::min(people.size(), static_cast<std::size_t>(shape.page_count)));
  return people;
}

}  // namespace

FamilyShape text_heavy_shape() {
  FamilyShape shape;
  shape.big_page_count = 4;
  shape.between_page_percent = 0;
  shape.medium_page_bytes = 28 * 1024 + 512;
  shape.text_heavy = true;
  return shape;
}

std::vector<FamilyPage> make_family(std::uint64_t seed, const FamilyShape& shape) {
  Dice dice(seed);
  std::vector<FamilyMember> people =
      shape.text_heavy ? lineage(dice, shape.page_count) : bench_members(dice, shape);
  give_names(people);
  const std::vector<std::vector<int>> children = children_of(people);

  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < people.size(); ++i) sizes.push_back(page_size(dice, shape));
  for (int big = 0; big < shape.big_page_count && !sizes.empty(); ++big) {
    sizes[dice.below(sizes.size())] = shape.big_page_bytes;
  }

  std::vector<FamilyPage> pages;
  for (std::size_t i = 0; i < people.size(); ++i) {
    PageWriter page(dice, pick_line_ends(dice));
    if (people[i].is_event) {
      write_event_page(page, dice, people[i], sizes[i]);
    } else {
      write_person_page(page, dice, people, children, static_cast<int>(i), sizes[i],
                        shape.text_heavy);
    }
    pages.push_back({people[i].name, page.finish(dice.percent(4))});
  }
  std::sort(pages.begin(), pages.end(),
            [](const FamilyPage& a, const FamilyPage& b) { return a.name < b.name; });
  return pages;
}

}  // namespace kinlist::bench
