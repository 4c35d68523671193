#include "charts/life_span.h"

#include "charts/chart_words.h"

namespace kinlist {
namespace {

// A word of the charts and the blank after it.
std::string word_and_blank(Meaning meaning) {
  std::string text(chart_word(meaning));
  text += ' ';
  return text;
}

std::string point_in_words(const DatePoint& point) {
  std::string words;
  if (point.month >= 1 && point.month <= 12) {
    if (point.day > 0) words += std::to_string(point.day) + " ";
    words += chart_word(month_meaning(point.month));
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
      return word_and_blank(Meaning::about_year) + year;
    case Date::Kind::before:
      return word_and_blank(Meaning::before_year) + year;
    case Date::Kind::after:
      return word_and_blank(Meaning::after_year) + year;
    case Date::Kind::between:
      return year + "/" + std::to_string(date.last.year);
  }
  return year;
}

// The year of the first event that has a date, with the mark of a stand-in.
std::string first_year(const std::optional<Event>& event, const std::optional<Event>& stand_in,
                       const std::string& stand_in_mark) {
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
      return word_and_blank(Meaning::about) + point_in_words(date.point);
    case Date::Kind::before:
      return word_and_blank(Meaning::before) + point_in_words(date.point);
    case Date::Kind::after:
      return word_and_blank(Meaning::after) + point_in_words(date.point);
    case Date::Kind::between:
      return word_and_blank(Meaning::between) + point_in_words(date.point) + " " +
             word_and_blank(Meaning::between_and) + point_in_words(date.last);
  }
  return point_in_words(date.point);
}

std::string life_span_text(const Person& person) {
  const std::string baptised = word_and_blank(Meaning::baptised_year);
  const std::string buried = word_and_blank(Meaning::buried_year);
  const std::string born = first_year(person.birth, person.baptism, baptised);
  const std::string died = first_year(person.death, person.burial, buried);
  if (!born.empty() && !died.empty()) return born + "-" + died;
  if (!born.empty())
    return born.starts_with(baptised) ? born : word_and_blank(Meaning::born_year) + born;
  if (!died.empty())
    return died.starts_with(buried) ? died : word_and_blank(Meaning::died_year) + died;
  return "";
}

std::string marriage_text(const std::optional<Event>& marriage) {
  if (!marriage) return "";
  std::string text;
  if (marriage->date) text = date_in_words(*marriage->date);
  if (!marriage->place.empty()) {
    if (!text.empty()) text += ' ';
    text += word_and_blank(Meaning::at_place);
    text += marriage->place;
  }
  if (!marriage->note.empty()) {
    if (!text.empty()) text += "; ";
    text += marriage->note;
  }
  return text;
}

}  // namespace kinlist
