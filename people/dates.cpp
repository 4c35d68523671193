#include "people/dates.h"

#include <array>

#include "pages/ascii_letters.h"
#include "pages/text_pieces.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

struct MonthName {
  std::string_view name;
  std::int32_t month;
};

// English and Dutch, written out and shortened; compared in any letter
// case, a shortened one with or without its ".".
constexpr std::array<MonthName, 36> month_names = {{
    {"january", 1},  {"februari", 2}, {"february", 2},  {"march", 3},     {"maart", 3},
    {"april", 4},    {"may", 5},      {"mei", 5},       {"june", 6},      {"juni", 6},
    {"july", 7},     {"juli", 7},     {"august", 8},    {"augustus", 8},  {"september", 9},
    {"october", 10}, {"oktober", 10}, {"november", 11}, {"december", 12}, {"januari", 1},
    {"jan", 1},      {"feb", 2},      {"febr", 2},      {"mar", 3},       {"mrt", 3},
    {"apr", 4},      {"jun", 6},      {"jul", 7},       {"aug", 8},       {"sep", 9},
    {"sept", 9},     {"oct", 10},     {"okt", 10},      {"nov", 11},      {"dec", 12},
    {"maa", 3},
}};

struct Qualifier {
  std::string_view word;
  Date::Kind kind;
};

constexpr std::array<Qualifier, 20> qualifiers = {{
    {"about", Date::Kind::about},   {"abt.", Date::Kind::about},
    {"abt", Date::Kind::about},     {"circa", Date::Kind::about},
    {"ca.", Date::Kind::about},     {"ca", Date::Kind::about},
    {"c.", Date::Kind::about},      {"omstreeks", Date::Kind::about},
    {"omstr.", Date::Kind::about},  {"ongeveer", Date::Kind::about},
    {"~", Date::Kind::about},       {"\xC2\xB1", Date::Kind::about},
    {"before", Date::Kind::before}, {"bef.", Date::Kind::before},
    {"voor", Date::Kind::before},   {"v\xC3\xB3\xC3\xB3r", Date::Kind::before},
    {"after", Date::Kind::after},   {"aft.", Date::Kind::after},
    {"na", Date::Kind::after},      {"bef", Date::Kind::before},
}};

// Whether `word` stands at `at` as a word of its own: what follows it is no
// letter or digit.
bool word_at(std::string_view text, std::size_t at, std::string_view word) {
  if (!starts_with_ignoring_case(text.substr(at), word)) return false;
  const std::size_t end = at + word.size();
  if (end >= text.size()) return true;
  const char next = text[end];
  return !is_ascii_letter(next) && !is_ascii_digit(next);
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

// A month's name at `at`: the month and the bytes it takes.
std::optional<std::pair<std::int32_t, std::size_t>> month_at(std::string_view text,
                                                             std::size_t at) {
  std::size_t best_length = 0;
  std::int32_t best = 0;
  for (const MonthName& month : month_names) {
    if (month.name.size() > best_length && word_at(text, at, month.name)) {
      best_length = month.name.size();
      best = month.month;
    }
  }
  if (best == 0) return std::nullopt;
  if (at + best_length < text.size() && text[at + best_length] == '.') ++best_length;
  return std::pair{best, best_length};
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
    // 14 March 1898, 14 mrt. 1898
    end = skip_blanks(text, end);
    if (auto month = month_at(text, end)) {
      const std::size_t year_from = skip_blanks(text, end + month->second);
      if (auto year = year_at(text, year_from)) {
        return PointReading{{year->point.year, month->first, first.value}, year->end};
      }
    }
    return std::nullopt;
  }
  // March 1898, March 14, 1898
  if (auto month = month_at(text, at)) {
    std::size_t next = skip_blanks(text, at + month->second);
    if (auto year = year_at(text, next)) {
      return PointReading{{year->point.year, month->first, 0}, year->end};
    }
    const Number day = number_at(text, next, 2);
    if (day.digits >= 1 && day.digits <= 2) {
      next += day.digits;
      if (next < text.size() && text[next] == ',') ++next;
      if (auto year = year_at(text, skip_blanks(text, next))) {
        return PointReading{{year->point.year, month->first, day.value}, year->end};
      }
    }
  }
  return std::nullopt;
}

// What follows a date must not carry it on: no digit or letter right after.
bool ends_cleanly(std::string_view text, std::size_t end) {
  return end >= text.size() || (!is_ascii_digit(text[end]) && !is_ascii_letter(text[end]));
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
  // between 1840 and 1845, tussen 1840 en 1845
  for (const auto& [word, conjunction] :
       {std::pair<std::string_view, std::string_view>{"between", "and"},
        {"bet.", "and"},
        {"tussen", "en"}}) {
    if (!word_at(text, at, word)) continue;
    auto first = clean_point_at(text, skip_blanks(text, at + word.size()));
    if (!first) return std::nullopt;
    const std::size_t after = skip_blanks(text, first->end);
    if (!word_at(text, after, conjunction)) return std::nullopt;
    auto last = clean_point_at(text, skip_blanks(text, after + conjunction.size()));
    if (!last) return std::nullopt;
    return DateReading{{Date::Kind::between, first->point, last->point}, last->end};
  }
  Date::Kind kind = Date::Kind::exact;
  for (const Qualifier& qualifier : qualifiers) {
    if (word_at(text, at, qualifier.word) ||
        (!is_ascii_letter(qualifier.word.front()) && text.substr(at).starts_with(qualifier.word))) {
      kind = qualifier.kind;
      at = skip_blanks(text, at + qualifier.word.size());
      break;
    }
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
