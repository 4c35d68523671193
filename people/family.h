#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The people model: who the pages are about and how they are related, read
// once from the pages (people/family_reader.h) for every view of them: the
// GEDCOM file, the charts of people and the check. Texts are UTF-8, tags
// stripped and entities decoded, and never escaped: each view escapes at its
// own edge. Nothing here is stated that the pages do not say.

namespace kinlist {

// An index into Family::people, couples, event_pages or sources.
using PersonIndex = std::size_t;
using CoupleIndex = std::size_t;
using EventPageIndex = std::size_t;
using SourceIndex = std::size_t;

// Where a fact stands: a page of the folder and a line of it (from 1; 0 for
// the page as a whole).
struct PagePlace {
  std::string page;
  std::int32_t line = 0;

  bool operator==(const PagePlace&) const = default;
};

// A day, a month or a year of the Gregorian calendar; month and day are 0
// where not known (a day is known only with its month).
struct DatePoint {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;

  bool operator==(const DatePoint&) const = default;
};

// A date as the pages give it: "14 March 1898", "about 1805", "before 1830",
// "between 1840 and 1845".
struct Date {
  enum class Kind { exact, about, before, after, between };

  Kind kind = Kind::exact;
  DatePoint point;   // the date, or the first of the two for `between`
  DatePoint last{};  // the second date of `between`

  bool operator==(const Date&) const = default;
};

// A birth, death, baptism, burial or marriage: what the pages say of it.
struct Event {
  std::optional<Date> date;
  std::string place;  // "Ee, Dongeradeel, Friesland"; empty where not given
  std::string note;   // what the page says beside the date and place
  PagePlace from;
  // The place was read after other words of the text ("de Sint-Hermeskerk"
  // of "in de Sint-Hermeskerk te Ronse"), which a reader could doubt.
  bool place_after_words = false;

  bool operator==(const Event&) const = default;
};

// A person's name and its parts. `surname` holds the surname with its
// prefix ("de Vries"), `surname_prefix` the prefix alone ("de"), so the
// prefix is written once; `surname` is empty for a name without a family
// name, which stays whole in `given` ("Douwe Wiebes").
struct PersonName {
  std::string whole;           // "Jan Pieters de Vries"
  std::string given;           // "Jan Pieters"
  std::string surname;         // "de Vries"
  std::string surname_prefix;  // "de"

  bool operator==(const PersonName&) const = default;
};

// Where a person's name was taken from, in the order it is looked for.
enum class NameSource { title, heading, entry, file_name };

// A line of text that a page says of a person, word for word.
struct Note {
  std::string text;
  PagePlace from;

  bool operator==(const Note&) const = default;
};

// A person's sex, where the pages state it in words (people/stated_sex.h).
enum class Sex { female, male };

struct Person {
  std::string page;  // the person's own page; empty for a person without a page
  PersonName name;   // their birth name, as far as the pages give it
  // A married name that the pages write beside the birth name ("Mary Ann
  // Jones, née Clarke"); none where they write none.
  std::optional<PersonName> married_name;
  NameSource name_source = NameSource::entry;
  PagePlace name_from;  // the title's line, the heading's line or the entry that names them
  // Where the pages say it in words bound to this person, and do not
  // disagree; else none, and the views use the words that name no sex
  // ("parent", "sibling").
  std::optional<Sex> sex;

  std::optional<Event> birth;
  std::optional<Event> death;
  std::optional<Event> baptism;
  std::optional<Event> burial;

  // The date label of their page ("1898-03-14"), and whether it is their
  // birth date: only where the page's life span or text agrees with it.
  std::optional<DatePoint> date_label;
  bool date_label_is_birth = false;

  std::vector<Note> residence;       // the lines of the residence section, word for word
  std::vector<Note> notes;           // what entries say beside a name, lines that name no one
  std::vector<SourceIndex> sources;  // the documents lines of their page
  std::vector<EventPageIndex> event_pages;  // the event pages that link them

  // The families this person is a child of: the one their own page names
  // first, then the ones other pages put them in.
  std::vector<CoupleIndex> child_of;
  // The families in which this person is a parent or spouse.
  std::vector<CoupleIndex> partner_in;
  // Every entry of another page that names this person.
  std::vector<PagePlace> named_at;
};

// Two partners, or one parent alone, with their children. `first` and
// `second` keep the order of the pages (the first parent named by a child's
// page, else the person whose page lists the marriage), whatever their sex:
// the roles of husband and wife are the views' (people/couple_roles.h).
struct Couple {
  PersonIndex first = 0;
  std::optional<PersonIndex> second;
  bool married = false;                     // some page lists the marriage
  std::optional<Event> marriage;            // its date, place and note, where an entry gives them
  std::vector<EventPageIndex> event_pages;  // the wedding's pages
  std::vector<PersonIndex> children;
  PagePlace from;  // the first entry that states the couple
};

// A page that is no person's page: a wedding, a letter, a move.
struct EventPage {
  std::string page;
  std::string title;                 // its title as a browser shows it; may be empty
  std::vector<PersonIndex> people;   // the people it links, in the order of its links
  std::vector<SourceIndex> sources;  // its documents lines
};

// A documents line, cited by the people whose pages hold it; the same text
// on several pages is one source.
struct Source {
  std::string text;
  std::vector<std::string> links;  // the addresses it links (a register online)
  PagePlace from;                  // where it stands first
};

// What the model did not decide, or where pages disagree: each one a
// finding of the check.
struct FamilyDoubt {
  enum class Kind {
    // Two people without a page of the same name, tied to the same family,
    // that were not made one: they stand on one page, or could each be one
    // of two others, or their years disagree. `at` and `other` are the two
    // entries.
    namesakes_kept_apart,
    // A page lists a child whose own page names other parents. `at` is the
    // children entry, `other` the child's parents section.
    child_with_other_parents,
    // A child's page names a parent whose page lists children but not this
    // one. `at` is the parents entry, `other` the parent's children section.
    parent_not_listing_child,
    // A page lists a spouse whose page does not list the marriage. `at` is
    // the entry, `other` the spouse's page.
    spouse_not_listing_marriage,
    // A parents section names more than two people; the first two are the
    // parents. `at` is the third entry.
    more_than_two_parents,
    // A blank template: a parents section that names no one but links the
    // blank page name ".htm", with a placeholder title. `at` is its
    // parents section.
    blank_template,
    // The pages state the sex of a person in two ways that disagree ("son
    // of" on one line, "widow" on another); no sex is taken. `at` is the
    // first line that says male, `other` the first that says female.
    sexes_disagree,
    // A child whom a parent's page lists, and whose own page names no
    // parents, is placed with that parent alone: the parent's page lists
    // no marriage, or several without saying of which the child is, and
    // no page of a partner lists the child. `at` is the children entry.
    child_with_one_parent,
    // A name whose last word is read as a patronymic, so that it has no
    // surname: the last word holds the given name of a parent (`other`
    // and `other_name` are that parent's), or, of two words whose parents
    // are not both known, it ends like a patronymic in a family of
    // patronymics (`other` and `other_name` are a name that holds its
    // parent's given name). `at` is where the name stands.
    patronymic_of_parent,
    patronymic_by_family,
    // A name whose last word ends like a patronymic and is kept as the
    // surname, as it holds no known parent's given name. `other` and
    // `other_name` are a name of the family that holds its parent's given
    // name, where one does.
    surname_like_patronymic,
    // A name read as a birth name with a married name beside it ("Mary Ann
    // Jones, née Clarke"). `at` is the title, heading or entry, `name` the
    // text as written.
    married_name_read,
    // A line of the children section read as one that introduces the
    // entries after it ("aus der 1. Ehe:"), naming no one. `at` is the
    // line, `name` its text.
    introducing_line,
  };

  Kind kind = Kind::namesakes_kept_apart;
  PagePlace at;
  PagePlace other;
  std::string name;  // the name concerned, where there is one
  // The other name of the doubts of patronymics.
  std::string other_name = {};
};

// The bounds of what the model holds of one page. A real family page stays
// far below each of them; they keep a hostile page (a 50 MB line, a million
// entries) from costing more memory than the page's own size allows, or
// from putting one text into every chart. What a page holds beyond them is
// left out, and said (LeftOut).
inline constexpr std::size_t max_entries_per_page = 10000;  // parents, married, children
inline constexpr std::size_t max_lines_per_kind = 100000;   // residence, documents, lines before
inline constexpr std::size_t max_links_per_page = 100000;   // links and addresses it holds
inline constexpr std::size_t max_name_bytes = 4096;         // a person's name, an event's title
// People of one name whom one page states in one family (two sons named
// Wiebe, the first of whom died young): more are not matched with people of
// other pages, who could be any of them.
inline constexpr std::size_t max_namesakes_on_a_page = 16;

// What the model left out of a page, as a bound above was reached: the
// entries, lines or links from `at` on, or the end of a name or title
// that stands at `at`.
struct LeftOut {
  enum class Kind {
    entries,           // of the parents, "married with" and children sections
    residence_lines,   // of the residence section
    documents_lines,   // of the documents section
    lines_before,      // the lines before the first rule or section
    links,             // links and web addresses, of any section
    title_bytes,       // the title that names the page's person or event
    heading_bytes,     // the first <H1>, where it names them in the title's stead
    entry_name_bytes,  // the name that an entry gives a person
    namesakes,         // people of one name in one family, not matched
  };

  Kind kind = Kind::entries;
  PagePlace at;  // the first entry, line or link left out; the line of the name
  // How many entries, lines or links are left out (for namesakes, how many
  // people are not matched); for a name or title, its whole length in
  // bytes, of which the model holds max_name_bytes.
  std::size_t count = 0;

  bool operator==(const LeftOut&) const = default;
};

struct Family {
  // People with a page in the pages' name order, each followed by the
  // people without a page that this page is the first to name.
  std::vector<Person> people;
  // In the order of the entries that first state them.
  std::vector<Couple> couples;
  // In the pages' name order.
  std::vector<EventPage> event_pages;
  // In the order they are first cited.
  std::vector<Source> sources;
  std::vector<FamilyDoubt> doubts;
  // In the pages' name order, each page's in the order of its lines.
  std::vector<LeftOut> left_out;
  // The pages that could not be read, in name order: their people stand by
  // what other pages say of them, and the GEDCOM file does not link them,
  // since a program that imports it could not open them either.
  std::vector<std::string> unread_pages;
};

}  // namespace kinlist
