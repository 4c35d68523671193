#pragma once

#include <optional>
#include <string>

#include "pages/language_words.h"
#include "people/family.h"

// How the charts put a person's dates and a marriage into words, in the
// language of the charts. The texts are UTF-8, not yet escaped for HTML.

namespace kinlist {

// A date as a reader says it: "14 March 1898", "March 1898", "1898",
// "about 1805", "before 1830", "after 1830", "between 1840 and 1845"; "8 mei
// 1866", "1er janvier 1820", "3. März 1850".
std::string date_in_words(const Date& date, Language language);

// The years of a life, as short as a box of a chart needs them:
// "1898-1969"; "b. 1924" or "d. 1843" where one end is not known; a
// baptism or burial standing in for a birth or death not known ("bp. 1779");
// "c. 1805" for about, "bef. 1830", "aft. 1830", "1840/1845" for between.
// Empty when no year is known.
std::string life_span_text(const Person& person, Language language);

// What the pages say of a marriage: "2 June 1923 in Groningen", "about
// 1805; no record found yet", "12 mei 1866 te Ronse". Empty when they say
// nothing of it.
std::string marriage_text(const std::optional<Event>& marriage, Language language);

}  // namespace kinlist
