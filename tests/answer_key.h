#pragma once

// The answer key of a family of test pages (tests/families/*/answer-key.txt):
// what the pages say, as a careful family historian of the family's
// tradition reads them, in the line format that each key describes at its
// top. The key is written by hand from the pages, never from what kinlist
// reads of them.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinlist::testing {

// A life event or a marriage: its date in GEDCOM's form ("14 MAR 1898",
// "ABT 1765", "BET 1800 AND 1805") and its place; either may be empty.
struct KeyEvent {
  std::string date;
  std::string place;
};

struct KeyPerson {
  std::string id;       // the key's own handle
  std::string name;     // the birth name, as a reader files the person
  std::string given;    // the given names
  std::string surname;  // prefix included; empty where the pages give none
  std::string prefix;   // the part of the surname passed over in filing
  std::string married;  // the surname of a married name the pages write
  std::string sex;      // "M", "F", or empty where the pages do not say it
  std::string page;     // the person's own page, if any
  // By kind: "birth", "baptism", "death", "burial".
  std::map<std::string, KeyEvent> events;
};

struct KeyFamily {
  std::vector<std::string> partners;  // one or two person ids
  std::optional<KeyEvent> marriage;
  std::vector<std::string> children;  // person ids
};

struct AnswerKey {
  std::vector<KeyPerson> people;
  std::vector<KeyFamily> families;

  // The person of an id; the key has checked that each id it uses is one.
  const KeyPerson& person(const std::string& id) const;
};

// Reads a key. Throws std::runtime_error naming the line of a statement it
// cannot read, a date it does not know, or an id that is twice or no one's.
AnswerKey read_answer_key(const std::string& text);

// A date of the key as Gramps shows it in its exports ("1898-03-14",
// "1898-03-00", "about 1765", "between 1800 and 1805"). Throws
// std::runtime_error for a form the key does not use.
std::string as_gramps_shows(const std::string& gedcom_date);

}  // namespace kinlist::testing
