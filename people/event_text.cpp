#include "people/event_text.h"

#include <algorithm>
#include <array>

#include "pages/ascii_letters.h"
#include "pages/text_pieces.h"
#include "people/dates.h"

namespace kinlist {
namespace {

bool is_word_byte(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Whether the word (in lower case) begins the text, as a word of its own.
bool begins_with_word(std::string_view text, std::string_view word) {
  if (!starts_with_ignoring_case(text, word)) return false;
  return text.size() == word.size() || !is_word_byte(text[word.size()]) ||
         !is_word_byte(word.back());
}

// The note: what is left, without the commas, blanks and full stops around
// it, and without brackets that hold all of it.
std::string note_of(std::string_view rest) {
  rest = trimmed_of_blanks_and(rest, ",;.:");
  const std::string_view inside = without_enclosing_brackets(rest);
  if (inside.size() != rest.size()) rest = trimmed_of_blanks_and(inside, ",;.");
  return std::string(rest);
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
  for (const std::string_view word : {"on", "in", "op", "de", "den"}) {
    if (begins_with_word(rest, word)) {
      const std::string_view after = trimmed(rest.substr(word.size()));
      if (read_date_at_start(after)) rest = after;
      break;
    }
  }
  if (auto date = read_date_at_start(rest)) {
    event.date = date->date;
    rest = trimmed_of_blanks_and(rest.substr(date->length), ",");
  }
  for (const std::string_view word : {"at", "in", "te", "op", "bij", "near"}) {
    if (!begins_with_word(rest, word) || word.size() >= rest.size()) continue;
    const std::string_view place = trimmed(rest.substr(word.size()));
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
    break;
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
  struct Word {
    std::string_view word;
    LifeEventKind kind;
  };
  static constexpr std::array<Word, 22> words = {{
      {"born", LifeEventKind::birth},
      {"b.", LifeEventKind::birth},
      {"geboren", LifeEventKind::birth},
      {"geb.", LifeEventKind::birth},
      {"*", LifeEventKind::birth},
      {"baptised", LifeEventKind::baptism},
      {"baptized", LifeEventKind::baptism},
      {"bapt.", LifeEventKind::baptism},
      {"christened", LifeEventKind::baptism},
      {"gedoopt", LifeEventKind::baptism},
      {"died", LifeEventKind::death},
      {"d.", LifeEventKind::death},
      {"overleden", LifeEventKind::death},
      {"overl.", LifeEventKind::death},
      {"gestorven", LifeEventKind::death},
      {"\xE2\x80\xA0", LifeEventKind::death},
      {"+", LifeEventKind::death},
      {"buried", LifeEventKind::burial},
      {"begraven", LifeEventKind::burial},
      {"bur.", LifeEventKind::burial},
      {"deceased", LifeEventKind::death},
      {"gest.", LifeEventKind::death},
  }};
  text = trimmed(text);
  for (const Word& word : words) {
    if (!begins_with_word(text, word.word)) continue;
    std::string_view rest = trimmed_of_blanks_and(text.substr(word.word.size()), ":");
    Event event = read_event_text(rest);
    if (!event.date && event.place.empty()) return std::nullopt;
    return LifeEventReading{word.kind, event};
  }
  return std::nullopt;
}

std::string_view without_enclosing_brackets(std::string_view text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')' &&
      text.find(')') == text.size() - 1) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace kinlist
