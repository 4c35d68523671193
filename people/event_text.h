#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "people/family.h"

// What a text says of an event: "14 May 1836 at Ee", "about 1805 (no
// record found yet)", "born 14 March 1898 in Dokkum, Friesland". The words
// are those of every language in pages/language_words.h.

namespace kinlist {

// The date, place and note of a text that begins with a date or a place:
// an optional word before a date ("on", "op", "le", "am") and the date,
// then the place: from the first place word ("at", "in", "te", "à", "zu",
// "bei", ...) that a word with a capital follows, its words with a capital
// and the small words inside a name ("Bergen op Zoom"), a later place word
// or comma before a name joining the larger place ("Ee in Friesland" is
// "Ee, Friesland"; "Ee, Dongeradeel, Friesland"). Before the place, after a
// date, may stand the event's address, the note's first part without the
// place word it begins with ("de Sint-Hermeskerk" of "8 mei 1866 in de
// Sint-Hermeskerk te Ronse"); a place word that no name follows begins such
// an address all the same. Where no date came first, a date may follow the
// place ("te Ronse op 8 mei 1866"). The rest is the note, brackets and
// commas around it taken off. A text that begins with neither a date nor a
// place is a note as a whole. Event::from is left empty;
// Event::place_after_words says whether words came before the place word.
Event read_event_text(std::string_view text);

// The event of an entry's text after a name, where words about the person
// may come first: a text that begins with neither a date nor a place is
// read from the first clause after a comma that does ("his first wife, 12th
// May 1814 at Llanfair", "veuve de Pierre Lefèvre, le 12 juin 1852 à
// Lyon"), the clauses before it the note's first part. A text in which no
// clause does is read_event_text() of it.
Event read_event_after_words(std::string_view text);

enum class LifeEventKind { birth, baptism, death, burial };

// Where a person's event of that kind is kept.
std::optional<Event>& event_slot(Person& person, LifeEventKind kind);

// A line or a clause that says when someone was born, baptised, died or
// was buried: a word for it in any of the languages ("born", "b.",
// "geboren", "geb.", "né", "née", "*"; "baptised", "gedoopt", "baptisé",
// "getauft"; "died", "overleden", "décédé", "gestorben", "†"; "buried",
// "begraven", "inhumé", "begraben") in any letter case of its ASCII letters,
// then what read_event_text() reads, where the place may also come after
// other words ("overleden na een lange ziekte te Dokkum"). Only where a date
// or a place follows.
struct LifeEventReading {
  LifeEventKind kind = LifeEventKind::birth;
  Event event;
};
std::optional<LifeEventReading> read_life_event(std::string_view text);

// The text without brackets that hold all of it: "bapt. 1925" of
// "(bapt. 1925)", but "(bapt. 1925) (twin)" as it is.
std::string_view without_enclosing_brackets(std::string_view text);

}  // namespace kinlist
