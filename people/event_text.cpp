#include "people/event_text.h"

#include <algorithm>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "pages/word_index.h"
#include "people/dates.h"

namespace kinlist {
namespace {

bool is_word_byte(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Whether a word of the table that the text begins with stands as a word
// of its own: what follows it is no part of a word, unless the word ends
// in a sign or a full stop ("b.", "*").
bool ends_as_word(std::string_view text, const IndexedWord& word) {
  const std::size_t end = word.text.size();
  return text.size() == end || !is_word_byte(text[end]) || !is_word_byte(word.text.back());
}

// The word of the index that begins the text as a word of its own.
const IndexedWord* word_at_start(const WordIndex& words, std::string_view text) {
  return words.longest_at(
      text, 0, [&](const IndexedWord& word, std::size_t) { return ends_as_word(text, word); });
}

// The words of the table that an event's text is read with, in every
// language, in any letter case.
const WordIndex& date_lead_words() {
  static const WordIndex words{Meaning::on_date};
  return words;
}

const WordIndex& place_words() {
  static const WordIndex words{Meaning::at_place};
  return words;
}

const WordIndex& life_event_words() {
  static const WordIndex words{Meaning::born, Meaning::baptised, Meaning::died, Meaning::buried};
  return words;
}

// The note: what is left, without the commas, blanks and full stops around
// it, and without brackets that hold all of it.
std::string note_of(std::string_view rest) {
  rest = trimmed_of_blanks_and(rest, ",;.:");
  const std::string_view inside = without_enclosing_brackets(rest);
  if (inside.size() != rest.size()) rest = trimmed_of_blanks_and(inside, ",;.");
  return std::string(rest);
}

LifeEventKind life_event_kind(Meaning meaning) {
  switch (meaning) {
    case Meaning::baptised:
      return LifeEventKind::baptism;
    case Meaning::died:
      return LifeEventKind::death;
    case Meaning::buried:
      return LifeEventKind::burial;
    default:
      return LifeEventKind::birth;
  }
}

bool begins_with_capital(std::string_view text) {
  if (text.empty()) return false;
  const auto c = static_cast<unsigned char>(text.front());
  return (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

}  // namespace

Event read_event_text(std::string_view text) {
  Event event;
  std::string_view rest = trimmed_of_blanks_and(text, ",;:");
  if (const IndexedWord* lead = word_at_start(date_lead_words(), rest)) {
    const std::string_view after = trimmed(rest.substr(lead->text.size()));
    if (read_date_at_start(after)) rest = after;
  }
  if (auto date = read_date_at_start(rest)) {
    event.date = date->date;
    rest = trimmed_of_blanks_and(rest.substr(date->length), ",");
  }
  const IndexedWord* at_place = word_at_start(place_words(), rest);
  if (at_place != nullptr && at_place->text.size() < rest.size()) {
    const std::string_view place = trimmed(rest.substr(at_place->text.size()));
    const std::size_t stop = std::min(place.find_first_of("(;"), place.size());
    // Further parts of the place begin with a capital; the first one that
    // does not ("aged 64", "see the wedding") begins the note.
    std::size_t cut = stop;
    for (std::size_t from = 0;;) {
      const std::size_t comma = place.find(',', from);
      if (comma == std::string_view::npos || comma >= stop) break;
      if (!begins_with_capital(trimmed(place.substr(comma + 1, stop - comma - 1)))) {
        cut = comma;
        break;
      }
      from = comma + 1;
    }
    event.place = std::string(trimmed_of_blanks_and(place.substr(0, cut), ".,"));
    rest = place.substr(cut);
  }
  event.note = note_of(rest);
  return event;
}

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

std::optional<LifeEventReading> read_life_event(std::string_view text) {
  text = trimmed(text);
  const IndexedWord* word = word_at_start(life_event_words(), text);
  if (word == nullptr) return std::nullopt;
  const std::string_view rest = trimmed_of_blanks_and(text.substr(word->text.size()), ":");
  Event event = read_event_text(rest);
  if (!event.date && event.place.empty()) return std::nullopt;
  return LifeEventReading{life_event_kind(word->meaning), event};
}

std::string_view without_enclosing_brackets(std::string_view text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')' &&
      text.find(')') == text.size() - 1) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace kinlist
