#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "people/family.h"

// Dates as family pages write them, in English, Dutch, French or German,
// whatever the page's language: "14 March 1898", "March 1898", "1898",
// "14 mrt 1898", "10 mai 1819", "1er janvier 1820", "3. März 1850", "4th
// April 1852", "Apr. 4, 1852", "1898-03-14", "14-03-1898", "5.3.1801", with
// a word for "about", "before", "after" ("ca.", "omstreeks", "vers", "um";
// "voor", "avant", "vor"; "na", "après", "nach") or "between ... and ..."
// ("tussen ... en", "entre ... et", "zwischen ... und") before them, each
// word followed by a date. Years have four digits. The words are those of
// every language in pages/language_words.h.

namespace kinlist {

// A date read from the start of a text, and how many bytes it took.
struct DateReading {
  Date date;
  std::size_t length = 0;
};

// The date that the text begins with (after blanks), if it begins with one
// that is a real day of the calendar.
std::optional<DateReading> read_date_at_start(std::string_view text);

// The date label of a page name: "1898-03-14" of "1898-03-14_jan.htm",
// "1811" of "1811_antje.htm", "1811-12" of "1811-12_x.htm"; nothing where
// the name does not begin with a year.
std::optional<DatePoint> date_label_of(std::string_view page_name);

// A page name without ".htm" and without the digits and dashes of its date
// label with the "_" (or blank) after it: "jan_de_vries" of
// "1898-03-14_jan_de_vries.htm"; a view into `page_name`.
std::string_view page_name_without_date_label(std::string_view page_name);

// A life span in brackets, "(1898-1969)", "(1898 - 1969)", "(ca. 1805-1850)",
// "(1898-)", "(-1969)", "(1898-?)", with "-" or an en or em dash.
struct LifeSpan {
  std::optional<Date> birth;
  std::optional<Date> death;
};

// The life span that the text is, whole (blanks around it aside).
std::optional<LifeSpan> read_life_span(std::string_view text);

// A text with a life span at its end: the text before it, blanks trimmed,
// and the span.
struct SpannedText {
  std::string text;
  std::optional<LifeSpan> span;
};
SpannedText split_trailing_life_span(std::string_view text);

// Whether a calendar day exists: the month 1 to 12 and the day in it (0 for
// an unknown month or day), the year 1000 to 2999.
bool is_calendar_point(const DatePoint& point);

}  // namespace kinlist
