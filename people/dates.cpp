#include "people/dates.h"

#include <array>

#include "pages/ascii_letters.h"
#include "pages/language_words.h"
#include "pages/text_pieces.h"
#include "pages/word_index.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// What follows a date or a word of one must not carry it on: no digit or
// letter right after.
bool ends_cleanly(std::string_view text, std::size_t end) {
  return end >= text.size() || (!is_ascii_digit(text[end]) && !is_ascii_letter(text[end]));
}

// The words of the table that a date is read with, in every language:
// compared in any letter case, each a word of its own (what follows it ends
// cleanly).
const WordIndex& month_words() {
  static const WordIndex words{Meaning::january, Meaning::february, Meaning::march,
                               Meaning::april,   Meaning::may,      Meaning::june,
                               Meaning::july,    Meaning::august,   Meaning::september,
                               Meaning::october, Meaning::november, Meaning::december};
  return words;
}

const WordIndex& kind_words() {
  static const WordIndex words{Meaning::about, Meaning::before, Meaning::after};
  return words;
}

const WordIndex& between_words() {
  static const WordIndex words{Meaning::between, Meaning::between_and};
  return words;
}

const WordIndex& day_endings() {
  static const WordIndex words{Meaning::day_ending};
  return words;
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

// The digits at `at`, at most one more than `most` of them, so that a
// caller can tell a number that is too long; 0 digits where none stand
// there.
struct Number {
  std::int32_t value = 0;
  std::size_t digits = 0;
};

Number number_at(std::string_view text, std::size_t at, std::size_t most) {
  Number number;
  while (at + number.digits < text.size() && is_ascii_digit(text[at + number.digits]) &&
         number.digits <= most) {
    number.value = number.value * 10 + (text[at + number.digits] - '0');
    ++number.digits;
  }
  return number;
}

bool is_leap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t days_in(std::int32_t year, std::int32_t month) {
  static constexpr std::array<std::int32_t, 12> days = {31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap(year)) return 29;
  return days[static_cast<std::size_t>(month - 1)];
}

// Where the number of a day that ends at `at` ends with what may follow
// it: "4th", "1er", "1e", "3." before a month's name.
std::size_t after_day_ending(std::string_view text, std::size_t at) {
  const IndexedWord* ending =
      day_endings().longest_at(text, at, [&](const IndexedWord& word, std::size_t end) {
        return !is_ascii_letter(word.text.back()) || ends_cleanly(text, end);
      });
  return ending == nullptr ? at : at + ending->text.size();
}

// A month's name at `at`: the month and the bytes it takes.
std::optional<std::pair<std::int32_t, std::size_t>> month_at(std::string_view text,
                                                             std::size_t at) {
  const IndexedWord* month = month_words().longest_at(
      text, at, [&](const IndexedWord&, std::size_t end) { return ends_cleanly(text, end); });
  if (month == nullptr) return std::nullopt;
  std::size_t length = month->text.size();
  if (at + length < text.size() && text[at + length] == '.') ++length;
  return std::pair{month_number(month->meaning), length};
}

struct PointReading {
  DatePoint point;
  std::size_t end = 0;
};

// A four-digit year at `at` with no digit after it.
std::optional<PointReading> year_at(std::string_view text, std::size_t at) {
  const Number year = number_at(text, at, 4);
  if (year.digits != 4) return std::nullopt;
  return PointReading{{year.value, 0, 0}, at + 4};
}

std::optional<PointReading> point_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  if (is_ascii_digit(text[at])) {
    const Number first = number_at(text, at, 4);
    if (first.digits == 4) {
      std::size_t end = at + 4;
      // 1898-03-14
      if (end + 1 < text.size() && text[end] == '-') {
        const Number month = number_at(text, end + 1, 2);
        const std::size_t month_end = end + 1 + month.digits;
        if (month.digits >= 1 && month.digits <= 2 && month_end < text.size() &&
            text[month_end] == '-') {
          const Number day = number_at(text, month_end + 1, 2);
          if (day.digits >= 1 && day.digits <= 2) {
            return PointReading{{first.value, month.value, day.value}, month_end + 1 + day.digits};
          }
        }
      }
      return PointReading{{first.value, 0, 0}, end};
    }
    if (first.digits > 2 || first.digits == 0) return std::nullopt;
    std::size_t end = at + first.digits;
    // 14-03-1898, 14.3.1898, 14/3/1898
    if (end < text.size() && (text[end] == '-' || text[end] == '.' || text[end] == '/')) {
      const char separator = text[end];
      const Number month = number_at(text, end + 1, 2);
      const std::size_t month_end = end + 1 + month.digits;
      if (month.digits >= 1 && month.digits <= 2 && month_end < text.size() &&
          text[month_end] == separator) {
        if (auto year = year_at(text, month_end + 1)) {
          return PointReading{{year->point.year, month.value, first.value}, year->end};
        }
      }
    }
    // 14 March 1898, 14 mrt. 1898, 4th April 1852, 1er janvier 1820, 3. März 1850
    end = skip_blanks(text, after_day_ending(text, end));
    if (auto month = month_at(text, end)) {
      const std::size_t year_from = skip_blanks(text, end + month->second);
      if (auto year = year_at(text, year_from)) {
        return PointReading{{year->point.year, month->first, first.value}, year->end};
      }
    }
    return std::nullopt;
  }
  // March 1898, March 14, 1898, Apr. 4th, 1852
  if (auto month = month_at(text, at)) {
    std::size_t next = skip_blanks(text, at + month->second);
    if (auto year = year_at(text, next)) {
      return PointReading{{year->point.year, month->first, 0}, year->end};
    }
    const Number day = number_at(text, next, 2);
    if (day.digits >= 1 && day.digits <= 2) {
      next = after_day_ending(text, next + day.digits);
      if (next < text.size() && text[next] == ',') ++next;
      if (auto year = year_at(text, skip_blanks(text, next))) {
        return PointReading{{year->point.year, month->first, day.value}, year->end};
      }
    }
  }
  return std::nullopt;
}

std::optional<PointReading> clean_point_at(std::string_view text, std::size_t at) {
  auto point = point_at(text, at);
  if (!point || !ends_cleanly(text, point->end) || !is_calendar_point(point->point)) {
    return std::nullopt;
  }
  return point;
}

}  // namespace

bool is_calendar_point(const DatePoint& point) {
  if (point.year < 1000 || point.year > 2999) return false;
  if (point.month == 0) return point.day == 0;
  if (point.month < 1 || point.month > 12) return false;
  return point.day >= 0 && point.day <= days_in(point.year, point.month);
}

std::optional<DateReading> read_date_at_start(std::string_view text) {
  std::size_t at = skip_blanks(text, 0);
  // between 1840 and 1845, tussen 1840 en 1845: the second word of the
  // language of the first
  const IndexedWord* between =
      between_words().longest_at(text, at, [&](const IndexedWord& word, std::size_t end) {
        return word.meaning == Meaning::between && ends_cleanly(text, end);
      });
  if (between != nullptr) {
    auto first = clean_point_at(text, skip_blanks(text, at + between->text.size()));
    if (!first) return std::nullopt;
    const std::size_t after = skip_blanks(text, first->end);
    const IndexedWord* conjunction =
        between_words().longest_at(text, after, [&](const IndexedWord& word, std::size_t end) {
          return word.meaning == Meaning::between_and && word.language == between->language &&
                 ends_cleanly(text, end);
        });
    if (conjunction == nullptr) return std::nullopt;
    auto last = clean_point_at(text, skip_blanks(text, after + conjunction->text.size()));
    if (!last) return std::nullopt;
    return DateReading{{Date::Kind::between, first->point, last->point}, last->end};
  }
  // about 1805, ca. 1805, ~1805: a sign needs nothing after it
  Date::Kind kind = Date::Kind::exact;
  const IndexedWord* qualifier =
      kind_words().longest_at(text, at, [&](const IndexedWord& word, std::size_t end) {
        return !is_ascii_letter(word.text.front()) || ends_cleanly(text, end);
      });
  if (qualifier != nullptr) {
    kind = qualifier->meaning == Meaning::about    ? Date::Kind::about
           : qualifier->meaning == Meaning::before ? Date::Kind::before
                                                   : Date::Kind::after;
    at = skip_blanks(text, at + qualifier->text.size());
  }
  auto point = clean_point_at(text, at);
  if (!point) return std::nullopt;
  return DateReading{{kind, point->point, {}}, point->end};
}

std::optional<DatePoint> date_label_of(std::string_view page_name) {
  const Number year = number_at(page_name, 0, 4);
  if (year.digits != 4) return std::nullopt;
  DatePoint point{year.value, 0, 0};
  std::size_t at = 4;
  if (at + 2 < page_name.size() && page_name[at] == '-') {
    const Number month = number_at(page_name, at + 1, 2);
    if (month.digits == 2) {
      point.month = month.value;
      at += 3;
      if (at + 2 < page_name.size() && page_name[at] == '-') {
        const Number day = number_at(page_name, at + 1, 2);
        if (day.digits == 2) {
          point.day = day.value;
          at += 3;
        }
      }
    }
  }
  if (at < page_name.size() && is_ascii_digit(page_name[at])) return std::nullopt;
  if (!is_calendar_point(point)) return std::nullopt;
  return point;
}

namespace {

// One side of a life span: empty, "?", or a year with a qualifier.
bool read_span_side(std::string_view side, std::optional<Date>& date) {
  side = trimmed(side);
  if (side.empty() || side == "?") return true;
  auto reading = read_date_at_start(side);
  if (!reading || trimmed(side.substr(reading->length)).size() != 0) return false;
  date = reading->date;
  return true;
}

}  // namespace

std::optional<LifeSpan> read_life_span(std::string_view text) {
  text = trimmed(text);
  if (text.size() < 3 || text.front() != '(' || text.back() != ')') return std::nullopt;
  const std::string_view inside = text.substr(1, text.size() - 2);
  // The dash that parts the two years: "-", en dash or em dash, not the
  // ones inside an ISO date.
  for (const std::string_view dash : {std::string_view("\xE2\x80\x93"),
                                      std::string_view("\xE2\x80\x94"), std::string_view("-")}) {
    std::size_t from = 0;
    while (true) {
      const std::size_t at = inside.find(dash, from);
      if (at == std::string_view::npos) break;
      from = at + 1;
      LifeSpan span;
      if (read_span_side(inside.substr(0, at), span.birth) &&
          read_span_side(inside.substr(at + dash.size()), span.death) &&
          (span.birth || span.death)) {
        return span;
      }
    }
  }
  return std::nullopt;
}

SpannedText split_trailing_life_span(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.back() == ')') {
    const std::size_t open = text.rfind('(');
    if (open != std::string_view::npos) {
      if (auto span = read_life_span(text.substr(open))) {
        std::string_view before = trimmed(text.substr(0, open));
        if (!before.empty() && before.back() == ',')
          before = trimmed(before.substr(0, before.size() - 1));
        return {std::string(before), span};
      }
    }
  }
  return {std::string(text), std::nullopt};
}

std::string_view page_name_without_date_label(std::string_view page_name) {
  if (page_name.ends_with(page_ending)) page_name.remove_suffix(page_ending.size());
  std::size_t at = 0;
  while (at < page_name.size() && (is_ascii_digit(page_name[at]) || page_name[at] == '-')) ++at;
  if (at > 0 && at < page_name.size() && (page_name[at] == '_' || page_name[at] == ' ')) {
    page_name.remove_prefix(at + 1);
  }
  return page_name;
}

}  // namespace kinlist
