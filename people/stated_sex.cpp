#include "people/stated_sex.h"

#include <string>
#include <string_view>
#include <vector>

#include "pages/text_pieces.h"
#include "people/sex_words.h"
#include "people/whole_words.h"

namespace kinlist::build {
namespace {

void state(FamilyDraft& draft, std::size_t node, const SexWords& words, const PagePlace& at) {
  if (words.male) draft.sex_statements.push_back({node, Sex::male, at});
  if (words.female) draft.sex_statements.push_back({node, Sex::female, at});
}

// A line before the first section that begins with a life event's word
// ("born 9 October 1798 at Ronse, son of Pieter", "† 1850"); not a line of
// narrative.
bool is_life_event_line(std::string_view text) {
  static const WordIndex index{Meaning::born, Meaning::baptised, Meaning::died, Meaning::buried};
  const std::string folded = words_folded(trimmed(text));
  const std::vector<WordFound> found = whole_words(folded, index);
  return !found.empty() && found.front().begin == 0;
}

}  // namespace

void read_page_sexes(FamilyDraft& draft) {
  for (const DraftPage& page : draft.pages) {
    if (page.node == none) continue;
    const PageReading& reading = page.reading;
    state(draft, page.node, sex_words_in(reading.title), {reading.page, reading.title_line});
    state(draft, page.node, sex_words_in(reading.heading), {reading.page, reading.heading_line});
    for (const PageLine& line : reading.life_lines) {
      if (is_life_event_line(line.text))
        state(draft, page.node, sex_words_in(line.text), {reading.page, line.line});
    }
  }
}

void EntrySexes::read(FamilyDraft& draft, const PageEntry& entry, std::size_t node,
                      const PagePlace& at) {
  const std::optional<Sex> heading = heading_;
  heading_.reset();
  if (node == none) {
    heading_ = parent_heading_sex(entry);
    return;
  }
  state(draft, node, sex_words_in(entry.text), at);
  std::optional<Sex> label = parent_label_sex(entry);
  if (!label && entry.section == Section::parents) label = heading;
  if (label) draft.sex_statements.push_back({node, *label, at});
}

void settle_sexes(FamilyDraft& draft) {
  // The first statement of each sex, by the node that stands for the person.
  std::vector<const SexStatement*> male(draft.nodes.size(), nullptr);
  std::vector<const SexStatement*> female(draft.nodes.size(), nullptr);
  for (const SexStatement& statement : draft.sex_statements) {
    const std::size_t node = draft.nodes[statement.node].merged_into;
    auto& first = statement.sex == Sex::male ? male[node] : female[node];
    if (first == nullptr) first = &statement;
  }
  for (std::size_t node = 0; node < draft.nodes.size(); ++node) {
    Person& person = draft.nodes[node].person;
    if (male[node] != nullptr && female[node] != nullptr) {
      draft.doubts.push_back(
          {FamilyDoubt::Kind::sexes_disagree, male[node]->at, female[node]->at, person.name.whole});
    } else if (male[node] != nullptr) {
      person.sex = Sex::male;
    } else if (female[node] != nullptr) {
      person.sex = Sex::female;
    }
  }
}

}  // namespace kinlist::build
