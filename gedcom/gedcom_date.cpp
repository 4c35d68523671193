#include "gedcom/gedcom_date.h"

#include <array>
#include <string_view>

namespace kinlist {
namespace {

std::string point_text(const DatePoint& point) {
  static constexpr std::array<std::string_view, 12> months = {
      "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string text;
  if (point.month >= 1 && point.month <= 12) {
    if (point.day > 0) text += std::to_string(point.day) + " ";
    text += months[static_cast<std::size_t>(point.month - 1)];
    text += ' ';
  }
  text += std::to_string(point.year);
  return text;
}

}  // namespace

std::string gedcom_date(const Date& date) {
  switch (date.kind) {
    case Date::Kind::exact:
      return point_text(date.point);
    case Date::Kind::about:
      return "ABT " + point_text(date.point);
    case Date::Kind::before:
      return "BEF " + point_text(date.point);
    case Date::Kind::after:
      return "AFT " + point_text(date.point);
    case Date::Kind::between:
      return "BET " + point_text(date.point) + " AND " + point_text(date.last);
  }
  return point_text(date.point);
}

}  // namespace kinlist
