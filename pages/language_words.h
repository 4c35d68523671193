#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The words of the languages in one table: those that the people model
// reads in the pages (months, the kinds of date, events, places, names that
// name no one) and those that the charts write. A row is a meaning, a
// column a language. A cell holds the language's words for the meaning,
// parted by "|": spellings and abbreviations, the form that kinlist writes
// first ("January|Jan"). A cell may be empty where the language has no word
// for the meaning that kinlist knows.
//
// The readers take every language's words at once, whatever language a
// page is written in; what a reader does with them (letter case, what must
// follow a word) is its own rule. Adding a language is a column of the
// table and a `Language`.

namespace kinlist {

// The languages of the pages that kinlist reads and of the charts that it
// writes: the columns of its tables of words.
enum class Language : std::uint8_t { english, dutch, french, german };

inline constexpr std::size_t language_count = 4;

// Every language, in the order of the table's columns.
inline constexpr std::array<Language, language_count> languages = {
    Language::english, Language::dutch, Language::french, Language::german};

enum class Meaning : std::uint8_t {
  // The months, in their order: read in dates, written in the charts'.
  january,
  february,
  march,
  april,
  may,
  june,
  july,
  august,
  september,
  october,
  november,
  december,
  // What may follow the number of a day: "4th April", "1er janvier", "1e
  // januari", "3. März".
  day_ending,
  // How the charts write the number of a day ("{d}" for its digits), and
  // the first of a month, which some languages write as an ordinal.
  day_written,
  first_day_written,
  // The kinds of date: "about 1805", "before 1830", "after 1830", and the
  // two words around the years of "between 1840 and 1845".
  about,
  before,
  after,
  between,
  between_and,
  // A word that may stand before a date: "on 14 May 1836", "le 3 mars".
  on_date,
  // The words before a place: "at Ee", "te Ronse", "bei Mainz"; the charts
  // write the first before the place of a marriage.
  at_place,
  // The small words inside a place's name: "Bergen op Zoom", "Frankfurt am
  // Main", "Halle an der Saale".
  place_name_join,
  // The words that say that a line or a clause tells of a life event.
  born,
  baptised,
  died,
  buried,
  // Texts in the place of a name that name no one, compared without the
  // full stops and colons at their end: a name not known ("N.N."), a
  // parent not known by name, a template's placeholder.
  unknown_name,
  father,
  mother,
  name_placeholder,
  // The words between the two names of a married woman: before her birth
  // surname after the married name ("Mary Ann Jones, née Clarke", "Eva
  // Rosina Schäfer geb. Weber"), and before her married surname after the
  // birth name ("Claudine LEFÈVRE épouse GIRAUD").
  birth_surname_follows,
  married_surname_follows,
  // The endings of a patronymic: "Wiebes", "Pietersz", "Jansdochter".
  patronymic_ending,
  // A pointer to another page at the end of an entry: "see", "see also".
  see,
  // The words that say a person's sex where they are bound to that person
  // (people/sex_words.h): "son of", "daughter of", "widow", "widower",
  // "wife", "husband". The words of `father` and `mother` say it too where
  // they label or head a parents entry ("father: Claude").
  son,
  daughter,
  widow,
  widower,
  wife,
  husband,
  // A line that introduces the children of a marriage ("from the first
  // marriage:", people/marriage_lines.h): the word for the marriage, and
  // the ordinals that say which one.
  marriage,
  first_ordinal,
  second_ordinal,
  third_ordinal,
  fourth_ordinal,
  fifth_ordinal,
  // The labels of kinlist.txt as each language writes them (labels 4 to 8
  // and 9): what tells the family's language, and the first of them what
  // the charts write where kinlist.txt leaves the label at its default.
  parents_heading,
  spouses_heading,
  children_heading,
  residence_heading,
  documents_heading,
  chart_heading,
  // The code of the language: the charts' <html lang>, the value of
  // --language.
  language_code,
  // What the charts write: the links of a chart's header and the small
  // link to a page behind a name,
  index_link,
  all_charts_link,
  page_link,
  // the charts' index,
  all_charts,
  without_surname,
  without_surname_link,
  event_pages,
  event_pages_link,
  no_event_pages,
  in_chart_of,
  // an event page's chart,
  people_on_page,
  page_links_no_one,
  // a person's chart: the mark of a person shown more than once ("stands 2
  // times in this chart"), the line of a couple not married, the way down,
  stands,
  times_in_chart,
  partner_with,
  spouses_and_descendants,
  // and the marks of the years of a life in a box: "c. 1805", "bef. 1830",
  // "aft. 1830", "b. 1924", "d. 1843", a baptism's "bp. 1779" and a
  // burial's "bur. 1844" standing in for a birth or death not known.
  about_year,
  before_year,
  after_year,
  born_year,
  died_year,
  baptised_year,
  buried_year,
  // The family wall: its title and the link to it, the key below its title
  // ("41 people in 7 generations. On paper, A4 landscape: 2 pages; the
  // marks …"), and the marks of its printed tiles ("Tile A2 · page 2 of 4").
  wall_title,
  wall_link,
  wall_person,
  wall_people,
  wall_in,
  wall_generation,
  wall_generations,
  wall_on_paper,
  wall_paper_page,
  wall_paper_pages,
  wall_of,
  wall_tile,
  wall_marks,
};

inline constexpr std::size_t meaning_count = static_cast<std::size_t>(Meaning::wall_marks) + 1;

// The month of a number 1 to 12, and the number of a month.
constexpr Meaning month_meaning(std::int32_t month) {
  return static_cast<Meaning>(static_cast<std::int32_t>(Meaning::january) + month - 1);
}
constexpr std::int32_t month_number(Meaning month) {
  return static_cast<std::int32_t>(month) - static_cast<std::int32_t>(Meaning::january) + 1;
}

// The words of a meaning in a language, in the table's order; none where
// its cell is empty. They are views into the table, which lasts.
std::vector<std::string_view> words_of(Meaning meaning, Language language);

// The words of a meaning in every language, language by language.
std::vector<std::string_view> words_of(Meaning meaning);

// The language of a code of the table ("nl"); nothing for any other text.
std::optional<Language> language_with_code(std::string_view code);

// The form of a meaning that kinlist writes in a language: the first of
// its words, or the first of the English ones where the language has none.
std::string_view written_word(Meaning meaning, Language language);

}  // namespace kinlist
