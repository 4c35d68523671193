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
// an optional "on" or "in" and a date, then "at", "in", "te", "op" or "bij"
// and a place up to "(" or ";" (with the further parts after commas that
// begin with a capital: "Ee, Dongeradeel, Friesland"); the rest is the note,
// brackets and commas around it taken off. A text that begins with neither
// is a note as a whole. Event::from is left empty.
Event read_event_text(std::string_view text);

enum class LifeEventKind { birth, baptism, death, burial };

// Where a person's event of that kind is kept.
std::optional<Event>& event_slot(Person& person, LifeEventKind kind);

// A line or a clause that says when someone was born, baptised, died or
// was buried: a word for it ("born", "b.", "geboren", "geb.", "*";
// "baptised", "gedoopt"; "died", "d.", "overleden", "overl.", "†";
// "buried", "begraven") in any letter case, then read_event_text(). Only
// where a date or a place follows.
struct LifeEventReading {
  LifeEventKind kind = LifeEventKind::birth;
  Event event;
};
std::optional<LifeEventReading> read_life_event(std::string_view text);

// The text without brackets that hold all of it: "bapt. 1925" of
// "(bapt. 1925)", but "(bapt. 1925) (twin)" as it is.
std::string_view without_enclosing_brackets(std::string_view text);

}  // namespace kinlist
