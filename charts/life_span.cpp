#include "charts/life_span.h"

#include <array>

namespace kinlist {
namespace {

constexpr std::array<const char*, 12> month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string point_in_words(const DatePoint& point) {
  std::string words;
  if (point.month >= 1 && point.month <= 12) {
    if (point.day > 0) words += std::to_string(point.day) + " ";
    words += month_names[static_cast<std::size_t>(point.month - 1)];
    words += ' ';
  }
  words += std::to_string(point.year);
  return words;
}

// The year of a date, marked as the date is: "1898", "c. 1805".
std::string year_of(const Date& date) {
  const std::string year = std::to_string(date.point.year);
  switch (date.kind) {
    case Date::Kind::exact:
      return year;
    case Date::Kind::about:
      return "c. " + year;
    case Date::Kind::before:
      return "bef. " + year;
    case Date::Kind::after:
      return "aft. " + year;
    case Date::Kind::between:
      return year + "/" + std::to_string(date.last.year);
  }
  return year;
}

// The year of the first event that has a date, with the mark of a stand-in.
std::string first_year(const std::optional<Event>& event, const std::optional<Event>& stand_in,
                       const char* stand_in_mark) {
  if (event && event->date) return year_of(*event->date);
  if (stand_in && stand_in->date) return stand_in_mark + year_of(*stand_in->date);
  return "";
}

}  // namespace

std::string date_in_words(const Date& date) {
  switch (date.kind) {
    case Date::Kind::exact:
      return point_in_words(date.point);
    case Date::Kind::about:
      return "about " + point_in_words(date.point);
    case Date::Kind::before:
      return "before " + point_in_words(date.point);
    case Date::Kind::after:
      return "after " + point_in_words(date.point);
    case Date::Kind::between:
      return "between " + point_in_words(date.point) + " and " + point_in_words(date.last);
  }
  return point_in_words(date.point);
}

std::string life_span_text(const Person& person) {
  const std::string born = first_year(person.birth, person.baptism, "bp. ");
  const std::string died = first_year(person.death, person.burial, "bur. ");
  if (!born.empty() && !died.empty()) return born + "-" + died;
  if (!born.empty()) return born.starts_with("bp. ") ? born : "b. " + born;
  if (!died.empty()) return died.starts_with("bur. ") ? died : "d. " + died;
  return "";
}

std::string marriage_text(const std::optional<Event>& marriage) {
  if (!marriage) return "";
  std::string text;
  if (marriage->date) text = date_in_words(*marriage->date);
  if (!marriage->place.empty()) {
    text += text.empty() ? "in " : " in ";
    text += marriage->place;
  }
  if (!marriage->note.empty()) {
    if (!text.empty()) text += "; ";
    text += marriage->note;
  }
  return text;
}

}  // namespace kinlist
