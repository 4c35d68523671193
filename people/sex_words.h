#pragma once

#include <optional>
#include <string_view>

#include "people/family.h"
#include "people/page_reading.h"

// The words by which the pages say a person's sex, in every language of
// pages/language_words.h: "son of", "daughter of" ("zoon van", "fils de",
// "Tochter"), "widow", "widower", "wife", "husband" ("weduwe", "veuf",
// "épouse", "Ehemann"), each as a whole word (people/whole_words.h), in
// any letter case; and "father" and "mother" ("vader", "père", "Mutter")
// with a colon, where they label a parents entry ("père : Claude") or head
// it on the line above ("Vater:"); without the colon they are a
// placeholder of a parent not known. Which texts are bound to which person is the build's rule
// (people/stated_sex.h); no sex is taken from a given name, a pronoun or
// the order of the parents.

namespace kinlist {

// The sexes that a text states by its words: both where it holds words of
// both.
struct SexWords {
  bool male = false;
  bool female = false;
};

SexWords sex_words_in(std::string_view text);

// Whether the text begins with such a word, blanks aside ("Tochter des
// Jacob Hess", "widow of Hugh"): a clause that says who a person is, no
// name of a place.
bool begins_with_sex_word(std::string_view text);

// The sex that the label of a parents entry gives its person: "father:"
// or "Mutter :" before the name ("father: Claude"), as the entry's form
// holds it (PageEntry::label, people/entry_text.h); none for an entry
// without such a label.
std::optional<Sex> parent_label_sex(const PageEntry& entry);

// The sex of a line of the parents section that is only "father" or
// "mother" with a colon ("Vader:", "mère :"), linked to nothing, which
// heads the entry after it; none for any other line.
std::optional<Sex> parent_heading_sex(const PageEntry& entry);

}  // namespace kinlist
