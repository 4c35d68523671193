#include "pages/language_words.h"

#include <array>

namespace kinlist {
namespace {

struct Row {
  Meaning meaning;
  std::array<std::string_view, language_count> words;  // by Language
};

// clang-format off
constexpr std::array<Row, meaning_count> table = {{
    // meaning                          English                          Dutch
    {Meaning::january,                  {"January|Jan",                  "januari|jan"}},
    {Meaning::february,                 {"February|Feb",                 "februari|feb|febr"}},
    {Meaning::march,                    {"March|Mar",                    "maart|mrt|maa"}},
    {Meaning::april,                    {"April|Apr",                    "april|apr"}},
    {Meaning::may,                      {"May",                          "mei"}},
    {Meaning::june,                     {"June|Jun",                     "juni|jun"}},
    {Meaning::july,                     {"July|Jul",                     "juli|jul"}},
    {Meaning::august,                   {"August|Aug",                   "augustus|aug"}},
    {Meaning::september,                {"September|Sep|Sept",           "september|sep|sept"}},
    {Meaning::october,                  {"October|Oct",                  "oktober|okt"}},
    {Meaning::november,                 {"November|Nov",                 "november|nov"}},
    {Meaning::december,                 {"December|Dec",                 "december|dec"}},
    {Meaning::about,                    {"about|abt.|abt|circa|ca.|ca|c.|~|\xC2\xB1",
                                         "omstreeks|omstr.|ongeveer|circa|ca.|ca|~|\xC2\xB1"}},
    {Meaning::before,                   {"before|bef.|bef",              "voor|v\xC3\xB3\xC3\xB3r"}},
    {Meaning::after,                    {"after|aft.",                   "na"}},
    {Meaning::between,                  {"between|bet.",                 "tussen"}},
    {Meaning::between_and,              {"and",                          "en"}},
    {Meaning::on_date,                  {"on|in",                        "op|de|den|in"}},
    {Meaning::at_place,                 {"in|at|near",                   "te|in|op|bij"}},
    {Meaning::born,                     {"born|b.|*",                    "geboren|geb.|*"}},
    {Meaning::baptised,                 {"baptised|baptized|bapt.|christened", "gedoopt"}},
    {Meaning::died,                     {"died|d.|deceased|\xE2\x80\xA0|+",
                                         "overleden|overl.|gestorven|gest.|\xE2\x80\xA0|+"}},
    {Meaning::buried,                   {"buried|bur.",                  "begraven"}},
    {Meaning::unknown_name,             {"Unknown|N.N.|NN|N N",          "Onbekend|N.N.|NN|N N",
                                         "inconnu|inconnue|inconnus|N.N.|NN",
                                         "unbekannt|N.N.|NN"}},
    {Meaning::father,                   {"Father",                       "Vader",
                                         "p\xC3\xA8re",                  "Vater"}},
    {Meaning::mother,                   {"Mother",                       "Moeder",
                                         "m\xC3\xA8re",                  "Mutter"}},
    {Meaning::name_placeholder,         {"Name|First name Surname",      "Naam|Voornaam Achternaam",
                                         "Nom|Pr\xC3\xA9nom|Pr\xC3\xA9nom Nom",
                                         "Name|Vorname|Nachname|Vorname Nachname"}},
    {Meaning::birth_surname_follows,    {"n\xC3\xA9""e|nee|born",        "geboren|geb.",
                                         "n\xC3\xA9""e|nee",              "geborene|geb.|geb"}},
    {Meaning::married_surname_follows,  {"",                             "",
                                         "\xC3\xA9pouse|epouse|\xC3\xA9p.", "verheiratete|verh."}},
    {Meaning::patronymic_ending,        {"",                             "s|sz|szn|zn|x|dr|se|sen|zoon|dochter"}},
    {Meaning::see,                      {"see|see also",                 "zie|zie ook"}},
    {Meaning::index_link,               {"INDEX",                        ""}},
    {Meaning::all_charts_link,          {"all charts",                   ""}},
    {Meaning::page_link,                {"page",                         ""}},
    {Meaning::all_charts,               {"All charts",                   ""}},
    {Meaning::without_surname,          {"Without a surname",            ""}},
    {Meaning::without_surname_link,     {"without a surname",            ""}},
    {Meaning::event_pages,              {"Event pages",                  ""}},
    {Meaning::event_pages_link,         {"event pages",                  ""}},
    {Meaning::no_event_pages,           {"None of the pages is an event page.", ""}},
    {Meaning::in_chart_of,              {"in the chart of",              ""}},
    {Meaning::people_on_page,           {"People on this page",          ""}},
    {Meaning::page_links_no_one,        {"The page links no one's page.", ""}},
    {Meaning::stands,                   {"stands",                       ""}},
    {Meaning::times_in_chart,           {"times in this chart",          ""}},
    {Meaning::partner_with,             {"with",                         ""}},
    {Meaning::spouses_and_descendants,  {"Spouses and descendants",      ""}},
    {Meaning::about_year,               {"c.",                           ""}},
    {Meaning::before_year,              {"bef.",                         ""}},
    {Meaning::after_year,               {"aft.",                         ""}},
    {Meaning::born_year,                {"b.",                           ""}},
    {Meaning::died_year,                {"d.",                           ""}},
    {Meaning::baptised_year,            {"bp.",                          ""}},
    {Meaning::buried_year,              {"bur.",                         ""}},
}};
// clang-format on

constexpr bool rows_in_order() {
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (static_cast<std::size_t>(table[row].meaning) != row) return false;
  }
  return true;
}
static_assert(rows_in_order(), "a row of the table stands where its meaning's number says");

constexpr bool languages_in_order() {
  for (std::size_t column = 0; column < languages.size(); ++column) {
    if (static_cast<std::size_t>(languages[column]) != column) return false;
  }
  return true;
}
static_assert(languages_in_order(),
              "a column of the table stands where its language's number says");

std::string_view cell(Meaning meaning, Language language) {
  return table[static_cast<std::size_t>(meaning)].words[static_cast<std::size_t>(language)];
}

}  // namespace

std::vector<std::string_view> words_of(Meaning meaning, Language language) {
  std::vector<std::string_view> words;
  std::string_view rest = cell(meaning, language);
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    words.push_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return words;
}

std::vector<std::string_view> words_of(Meaning meaning) {
  std::vector<std::string_view> words;
  for (const Language language : languages) {
    const std::vector<std::string_view> of_language = words_of(meaning, language);
    words.insert(words.end(), of_language.begin(), of_language.end());
  }
  return words;
}

std::string_view written_word(Meaning meaning, Language language) {
  std::string_view words = cell(meaning, language);
  if (words.empty()) words = cell(meaning, Language::english);
  return words.substr(0, words.find('|'));
}

}  // namespace kinlist
