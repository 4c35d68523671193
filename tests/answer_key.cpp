#include "answer_key.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

#include "test_support.h"

namespace kinlist::testing {

namespace {

std::string trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// "DATE | PLACE", "DATE" or "| PLACE".
KeyEvent event_of(const std::string& text) {
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return {trimmed(text), ""};
  return {trimmed(std::string_view(text).substr(0, bar)),
          trimmed(std::string_view(text).substr(bar + 1))};
}

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "14 MAR 1898", "MAR 1898" or "1898" as "1898-03-14", "1898-03-00", "1898".
std::string simple_date(const std::string& date) {
  static const std::array<const char*, 12> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < date.size()) {
    std::size_t end = date.find(' ', at);
    if (end == std::string::npos) end = date.size();
    words.push_back(date.substr(at, end - at));
    at = end + 1;
  }
  if (words.empty() || words.size() > 3 || words.back().size() != 4 || !all_digits(words.back())) {
    throw std::runtime_error("a date of a form the key does not use: \"" + date + "\"");
  }
  if (words.size() == 1) return words[0];
  std::string month;
  for (std::size_t m = 0; m < months.size(); ++m) {
    if (words[words.size() - 2] == months[m]) month = (m < 9 ? "0" : "") + std::to_string(m + 1);
  }
  if (month.empty()) throw std::runtime_error("a month the key does not know: \"" + date + "\"");
  if (words.size() == 2) return words[1] + "-" + month + "-00";
  if (!all_digits(words[0]) || words[0].size() > 2) {
    throw std::runtime_error("a day the key does not know: \"" + date + "\"");
  }
  return words[2] + "-" + month + "-" + (words[0].size() == 1 ? "0" : "") + words[0];
}

}  // namespace

std::string as_gramps_shows(const std::string& gedcom_date) {
  static const std::array<std::pair<const char*, const char*>, 3> qualifiers = {
      {{"ABT ", "about "}, {"BEF ", "before "}, {"AFT ", "after "}}};
  for (const auto& [word, shown] : qualifiers) {
    if (gedcom_date.starts_with(word)) return shown + simple_date(gedcom_date.substr(4));
  }
  if (gedcom_date.starts_with("BET ")) {
    const std::size_t and_at = gedcom_date.find(" AND ");
    if (and_at == std::string::npos) throw std::runtime_error("BET without AND: " + gedcom_date);
    return "between " + simple_date(gedcom_date.substr(4, and_at - 4)) + " and " +
           simple_date(gedcom_date.substr(and_at + 5));
  }
  return simple_date(gedcom_date);
}

const KeyPerson& AnswerKey::person(const std::string& id) const {
  for (const KeyPerson& someone : people) {
    if (someone.id == id) return someone;
  }
  throw std::runtime_error("no one in the key is " + id);
}

namespace {

void read_person_line(KeyPerson& person, const std::string& word, const std::string& rest) {
  static const std::set<std::string> events = {"birth", "baptism", "death", "burial"};
  if (events.count(word)) {
    KeyEvent event = event_of(rest);
    if (!event.date.empty()) as_gramps_shows(event.date);
    person.events[word] = event;
  } else if (word == "given") {
    person.given = rest;
  } else if (word == "surname") {
    person.surname = rest;
  } else if (word == "prefix") {
    person.prefix = rest;
  } else if (word == "married") {
    person.married = rest;
  } else if (word == "page") {
    person.page = rest;
  } else if (word == "sex" && (rest == "M" || rest == "F")) {
    person.sex = rest;
  } else {
    throw std::runtime_error("not a statement of a person");
  }
}

void read_family_line(KeyFamily& family, const std::string& word, const std::string& rest) {
  if (word == "child") {
    family.children.push_back(rest);
  } else if (word == "marriage") {
    family.marriage = event_of(rest);
    if (!family.marriage->date.empty()) as_gramps_shows(family.marriage->date);
  } else {
    throw std::runtime_error("not a statement of a family");
  }
}

// A new record: "person ID: NAME" or "family ID + ID" or "family ID".
void read_record_line(AnswerKey& key, const std::string& word, const std::string& rest) {
  if (word == "person") {
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) throw std::runtime_error("a person without a name");
    KeyPerson person;
    person.id = trimmed(std::string_view(rest).substr(0, colon));
    person.name = trimmed(std::string_view(rest).substr(colon + 1));
    for (const KeyPerson& other : key.people) {
      if (other.id == person.id) throw std::runtime_error("a second person " + person.id);
    }
    key.people.push_back(person);
  } else if (word == "family") {
    KeyFamily family;
    const std::size_t plus = rest.find('+');
    family.partners.push_back(trimmed(std::string_view(rest).substr(0, plus)));
    if (plus != std::string::npos) {
      family.partners.push_back(trimmed(std::string_view(rest).substr(plus + 1)));
    }
    key.families.push_back(family);
  } else {
    throw std::runtime_error("neither a person nor a family");
  }
}

}  // namespace

AnswerKey read_answer_key(const std::string& text) {
  AnswerKey key;
  bool in_person = false;
  int number = 0;
  for (const std::string& line : lines_of(text)) {
    ++number;
    const std::string statement = trimmed(line);
    if (statement.empty() || statement.starts_with('#')) continue;
    const std::size_t blank = statement.find(' ');
    const std::string word = statement.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : trimmed(statement.substr(blank));
    try {
      if (!line.starts_with(' ')) {
        read_record_line(key, word, rest);
        in_person = word == "person";
      } else if (in_person) {
        read_person_line(key.people.back(), word, rest);
      } else if (!key.families.empty()) {
        read_family_line(key.families.back(), word, rest);
      } else {
        throw std::runtime_error("a statement outside a record");
      }
    } catch (const std::runtime_error& error) {
      throw std::runtime_error("answer key, line " + std::to_string(number) + ": " + error.what());
    }
  }
  for (const KeyPerson& person : key.people) {
    if (!person.surname.starts_with(person.prefix)) {
      throw std::runtime_error("the surname of " + person.id + " does not begin with its prefix");
    }
  }
  for (const KeyFamily& family : key.families) {
    for (const std::string& id : family.partners) key.person(id);
    for (const std::string& id : family.children) key.person(id);
  }
  return key;
}

}  // namespace kinlist::testing
