#include "charts/life_span.h"

#include "charts/chart_words.h"

namespace kinlist {
namespace {

// A word of the charts and the blank after it.
std::string word_and_blank(Meaning meaning, Language language) {
  std::string text(chart_word(meaning, language));
  text += ' ';
  return text;
}

// The day of a month as the language writes it: "14", "1er", "3.".
std::string day_in_words(std::int32_t day, Language language) {
  if (day == 1) return std::string(chart_word(Meaning::first_day_written, language));
  std::string words(chart_word(Meaning::day_written, language));
  const std::size_t mark = words.find("{d}");
  if (mark != std::string::npos) words.replace(mark, 3, std::to_string(day));
  return words;
}

std::string point_in_words(const DatePoint& point, Language language) {
  std::string words;
  if (point.month >= 1 && point.month <= 12) {
    if (point.day > 0) words += day_in_words(point.day, language) + " ";
    words += chart_word(month_meaning(point.month), language);
    words += ' ';
  }
  words += std::to_string(point.year);
  return words;
}

// The year of a date, marked as the date is: "1898", "c. 1805".
std::string year_of(const Date& date, Language language) {
  const std::string year = std::to_string(date.point.year);
  switch (date.kind) {
    case Date::Kind::exact:
      return year;
    case Date::Kind::about:
      return word_and_blank(Meaning::about_year, language) + year;
    case Date::Kind::before:
      return word_and_blank(Meaning::before_year, language) + year;
    case Date::Kind::after:
      return word_and_blank(Meaning::after_year, language) + year;
    case Date::Kind::between:
      return year + "/" + std::to_string(date.last.year);
  }
  return year;
}

// The year of the first event that has a date, with the mark of a stand-in.
std::string first_year(const std::optional<Event>& event, const std::optional<Event>& stand_in,
                       const std::string& stand_in_mark, Language language) {
  if (event && event->date) return year_of(*event->date, language);
  if (stand_in && stand_in->date) return stand_in_mark + year_of(*stand_in->date, language);
  return "";
}

}  // namespace

std::string date_in_words(const Date& date, Language language) {
  const std::string point = point_in_words(date.point, language);
  switch (date.kind) {
    case Date::Kind::exact:
      return point;
    case Date::Kind::about:
      return word_and_blank(Meaning::about, language) + point;
    case Date::Kind::before:
      return word_and_blank(Meaning::before, language) + point;
    case Date::Kind::after:
      return word_and_blank(Meaning::after, language) + point;
    case Date::Kind::between:
      return word_and_blank(Meaning::between, language) + point + " " +
             word_and_blank(Meaning::between_and, language) + point_in_words(date.last, language);
  }
  return point;
}

std::string life_span_text(const Person& person, Language language) {
  const std::string baptised = word_and_blank(Meaning::baptised_year, language);
  const std::string buried = word_and_blank(Meaning::buried_year, language);
  const std::string born = first_year(person.birth, person.baptism, baptised, language);
  const std::string died = first_year(person.death, person.burial, buried, language);
  if (!born.empty() && !died.empty()) return born + "-" + died;
  if (!born.empty()) {
    return born.starts_with(baptised) ? born : word_and_blank(Meaning::born_year, language) + born;
  }
  if (!died.empty()) {
    return died.starts_with(buried) ? died : word_and_blank(Meaning::died_year, language) + died;
  }
  return "";
}

std::string marriage_text(const std::optional<Event>& marriage, Language language) {
  if (!marriage) return "";
  std::string text;
  if (marriage->date) text = date_in_words(*marriage->date, language);
  if (!marriage->place.empty()) {
    if (!text.empty()) text += ' ';
    text += word_and_blank(Meaning::at_place, language);
    text += marriage->place;
  }
  if (!marriage->note.empty()) {
    if (!text.empty()) text += "; ";
    text += marriage->note;
  }
  return text;
}

}  // namespace kinlist
