#include "people/event_text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "pages/word_index.h"
#include "people/dates.h"
#include "people/sex_words.h"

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

const WordIndex& place_name_joins() {
  static const WordIndex words{Meaning::place_name_join};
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

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

// Whether a letter is a capital: A to Z, and the capitals of the Latin
// letters with accents, of Greek and of Cyrillic.
bool is_capital(char32_t letter) {
  if (letter < 0x80) return letter >= 'A' && letter <= 'Z';
  if (letter >= 0xC0 && letter <= 0xDE) return letter != 0xD7;
  // Latin Extended-A pairs a capital with its small letter, the capital
  // first: at even code points up to U+0137 and from U+014A, at odd ones
  // between them and from U+0179.
  if (letter >= 0x100 && letter <= 0x137) return letter % 2 == 0;
  if (letter >= 0x139 && letter <= 0x148) return letter % 2 == 1;
  if (letter >= 0x14A && letter <= 0x177) return letter % 2 == 0;
  if (letter == 0x178) return true;
  if (letter >= 0x179 && letter <= 0x17E) return letter % 2 == 1;
  return (letter >= 0x391 && letter <= 0x3A9) || (letter >= 0x400 && letter <= 0x42F);
}

// The letter that the text begins with, of one or two bytes of UTF-8; 0
// for any other.
char32_t first_letter(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xDF || text.size() < 2) return 0;
  const auto next = static_cast<unsigned char>(text[1]);
  if ((next & 0xC0) != 0x80) return 0;
  return static_cast<char32_t>(((lead & 0x1Fu) << 6) | (next & 0x3Fu));
}

// Whether the text begins with a name: a capital, also after an elided
// article ("'s-Gravenhage", "'t Zandt") or after quotes and at signs
// ("\"De Hoop\"", "@Ee@").
bool begins_with_capital(std::string_view text) {
  for (const std::string_view quote : {std::string_view("'"), std::string_view("\u2019")}) {
    if (!text.starts_with(quote)) continue;
    std::size_t at = quote.size();
    while (at < text.size() && at < quote.size() + 2 && text[at] >= 'a' && text[at] <= 'z') ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == ' ')) text.remove_prefix(at + 1);
    break;
  }
  for (bool skipped = true; skipped;) {
    skipped = false;
    for (const std::string_view sign : {"\"", "'", "@", "\u201C", "\u201E", "\u00AB"}) {
      if (text.starts_with(sign)) {
        text.remove_prefix(sign.size());
        skipped = true;
      }
    }
  }
  return is_capital(first_letter(text));
}

// Where the name begins that a word of `words` at `at` introduces: the word
// stands on its own, and a word with a capital follows it.
std::optional<std::size_t> name_after(const WordIndex& words, std::string_view text,
                                      std::size_t at) {
  const IndexedWord* word = words.longest_at(text, at, [&](const IndexedWord&, std::size_t end) {
    return end < text.size() && is_blank(text[end]);
  });
  if (word == nullptr) return std::nullopt;
  const std::size_t name = skip_blanks(text, at + word->text.size());
  if (!begins_with_capital(text.substr(name))) return std::nullopt;
  return name;
}

// A word of a name ends at a blank, a comma, a bracket or a semicolon.
std::size_t word_end(std::string_view text, std::size_t at) {
  while (at < text.size() && !is_blank(text[at]) && text[at] != ',' && text[at] != '(' &&
         text[at] != ';') {
    ++at;
  }
  return at;
}

// Whether a full stop at the end of a word ends the sentence, and so the
// place: all but the one of "St." and "Ste." (Saint).
bool ends_sentence(std::string_view word) {
  return word.ends_with('.') && word != "St." && word != "Ste.";
}

struct PlaceReading {
  std::string place;
  std::size_t end = 0;
};

// Whether the clause that begins at `at`, up to a comma, a bracket, a
// semicolon or the end of a sentence, is a name as a place's is: its words
// with a capital, and the small words inside a name or before a larger
// place ("Dongeradeel", "Bergen op Zoom", "Mainz in Rheinhessen"), but not
// a clause that says who the person is, though its words have capitals
// ("Tochter des Jacob Hess", "Witwe des Johann Adam").
bool clause_is_place_name(std::string_view text, std::size_t at) {
  if (begins_with_sex_word(text.substr(at, text.find_first_of(",;(", at) - at))) return false;
  for (std::size_t word = at; word < text.size();) {
    if (const auto joined = name_after(place_name_joins(), text, word)) {
      word = *joined;
      continue;
    }
    if (const auto larger = name_after(place_words(), text, word)) {
      word = *larger;
      continue;
    }
    if (!begins_with_capital(text.substr(word))) return false;
    const std::size_t end = word_end(text, word);
    if (end == text.size() || text[end] != ' ' || ends_sentence(text.substr(word, end - word)))
      return true;
    word = skip_blanks(text, end);
  }
  return true;
}

// The place whose name begins at `at`: its words with a capital, and the
// small words inside a name ("Bergen op Zoom"), up to the first word that
// is neither; a place word, or a comma before a further clause that is a
// name, begins the larger place ("Ee in Friesland", "Ee, Dongeradeel,
// Friesland").
PlaceReading place_at(std::string_view text, std::size_t at) {
  PlaceReading reading;
  std::size_t part = at;
  const auto end_part = [&](std::size_t end) {
    if (!reading.place.empty()) reading.place += ", ";
    reading.place += trimmed_of_blanks_and(text.substr(part, end - part), ".,");
  };
  for (std::size_t word = at;;) {
    const std::size_t end = word_end(text, word);
    reading.end = end;
    if (ends_sentence(text.substr(word, end - word))) break;
    std::size_t next = skip_blanks(text, end);
    if (next < text.size() && text[next] == ',') {
      next = skip_blanks(text, next + 1);
      if (!clause_is_place_name(text, next)) break;
      end_part(end);
      part = word = next;
    } else if (const auto joined = name_after(place_name_joins(), text, next)) {
      word = *joined;
    } else if (const auto larger = name_after(place_words(), text, next)) {
      end_part(end);
      part = word = *larger;
    } else if (next < text.size() && begins_with_capital(text.substr(next))) {
      word = next;
    } else {
      break;
    }
  }
  end_part(reading.end);
  return reading;
}

// The words before a place, or a text that a place word begins where no
// place follows: the event's address ("de Sint-Hermeskerk" of "in de
// Sint-Hermeskerk te Ronse") without that place word, else a note.
std::string_view address_of(std::string_view words) {
  words = trimmed_of_blanks_and(words, ",.");
  const IndexedWord* lead = word_at_start(place_words(), words);
  if (lead != nullptr) words = trimmed(words.substr(lead->text.size()));
  return words;
}

// The date at the start of a text, after a word that may stand before one
// ("on", "le", "am"): the date and what follows it.
std::optional<DateReading> date_after_lead(std::string_view& text) {
  if (const IndexedWord* lead = word_at_start(date_lead_words(), text)) {
    const std::string_view after = trimmed(text.substr(lead->text.size()));
    if (auto date = read_date_at_start(after)) {
      text = trimmed_of_blanks_and(after.substr(date->length), ",");
      return date;
    }
  }
  auto date = read_date_at_start(text);
  if (date) text = trimmed_of_blanks_and(text.substr(date->length), ",");
  return date;
}

// Where the first place word stands that a name follows, and where that
// name begins: in the text's first clause (up to a comma, a bracket or a
// semicolon), at its start only unless `anywhere`.
std::optional<std::pair<std::size_t, std::size_t>> first_place(std::string_view text,
                                                               bool anywhere) {
  const std::size_t clause_end = std::min(text.find_first_of(",(;"), text.size());
  for (std::size_t word = 0; word < clause_end;) {
    if (const auto name = name_after(place_words(), text, word); name && *name < clause_end)
      return std::pair{word, *name};
    if (!anywhere) break;
    word = skip_blanks(text, std::min(text.find(' ', word), clause_end));
  }
  return std::nullopt;
}

void add_to_note(std::string& note, std::string_view text) {
  if (text.empty()) return;
  if (!note.empty()) note += "; ";
  note += text;
}

// The event of a text; `said_to_be` where the text is known to tell of an
// event (it follows a word such as "born"), so that the place may come
// after other words ("na een lange ziekte te Dokkum"), as it may after a
// date or a place word ("in de Sint-Hermeskerk te Ronse"), but not after
// other words alone ("blacksmith in Dokkum").
Event read_event(std::string_view text, bool said_to_be) {
  Event event;
  std::string_view rest = trimmed_of_blanks_and(text, ",;:");
  if (auto date = date_after_lead(rest)) event.date = date->date;
  std::string address;
  const bool place_word_first = word_at_start(place_words(), rest) != nullptr;
  const auto place = first_place(rest, said_to_be || event.date || place_word_first);
  if (place) {
    address = address_of(rest.substr(0, place->first));
    PlaceReading reading = place_at(rest, place->second);
    event.place = std::move(reading.place);
    event.place_after_words = place->first > 0;
    rest = trimmed_of_blanks_and(rest.substr(reading.end), ",");
    // "te Ronse op 8 mei 1866": the date after the place
    if (!event.date) {
      if (auto date = date_after_lead(rest)) event.date = date->date;
    }
  } else if (place_word_first) {
    const std::size_t clause_end = std::min(rest.find_first_of(",(;"), rest.size());
    address = address_of(rest.substr(0, clause_end));
    rest = rest.substr(clause_end);
  }
  event.note = address;
  add_to_note(event.note, note_of(rest));
  return event;
}

}  // namespace

Event read_event_text(std::string_view text) { return read_event(text, false); }

Event read_event_after_words(std::string_view text) {
  Event whole = read_event(text, false);
  if (whole.date || !whole.place.empty()) return whole;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', comma + 1)) {
    Event event = read_event(text.substr(comma + 1), false);
    if (!event.date && event.place.empty()) continue;
    std::string words(trimmed_of_blanks_and(text.substr(0, comma), ",;"));
    add_to_note(words, event.note);
    event.note = std::move(words);
    return event;
  }
  return whole;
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
  Event event = read_event(rest, true);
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
