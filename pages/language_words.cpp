#include "pages/language_words.h"

#include <array>

namespace kinlist {
namespace {

struct Row {
  Meaning meaning;
  std::array<std::string_view, language_count> words;  // by Language
};

// clang-format off
// A row: the meaning, then its words in English, Dutch, French and German.
constexpr std::array<Row, meaning_count> table = {{
    {Meaning::january, {"January|Jan", "januari|jan", "janvier|janv", "Januar|Jan|Jänner"}},
    {Meaning::february,
     {"February|Feb", "februari|feb|febr", "février|févr|fév|fevrier", "Februar|Feb|Febr|Feber"}},
    {Meaning::march, {"March|Mar", "maart|mrt|maa", "mars", "März|Mrz|Mär|Maerz"}},
    {Meaning::april, {"April|Apr", "april|apr", "avril|avr", "April|Apr"}},
    {Meaning::may, {"May", "mei", "mai", "Mai"}},
    {Meaning::june, {"June|Jun", "juni|jun", "juin", "Juni|Jun"}},
    {Meaning::july, {"July|Jul", "juli|jul", "juillet|juil", "Juli|Jul"}},
    {Meaning::august, {"August|Aug", "augustus|aug", "août|aout", "August|Aug"}},
    {Meaning::september,
     {"September|Sep|Sept", "september|sep|sept", "septembre|sept", "September|Sep|Sept"}},
    {Meaning::october, {"October|Oct", "oktober|okt", "octobre|oct", "Oktober|Okt"}},
    {Meaning::november, {"November|Nov", "november|nov", "novembre|nov", "November|Nov"}},
    {Meaning::december, {"December|Dec", "december|dec", "décembre|déc|decembre", "Dezember|Dez"}},
    {Meaning::day_ending, {"st|nd|rd|th", "e|ste|de", "er|e", "."}},
    {Meaning::day_written, {"{d}", "{d}", "{d}", "{d}."}},
    {Meaning::first_day_written, {"1", "1", "1er", "1."}},
    {Meaning::about,
     {"about|abt.|abt|circa|ca.|ca|c.|~|±", "omstreeks|omstr.|ongeveer|circa|ca.|ca|~|±",
      "vers|environ|env.|circa|ca.|ca|~|±", "um|etwa|circa|ca.|ca|~|±"}},
    {Meaning::before, {"before|bef.|bef", "voor|vóór", "avant|av.", "vor"}},
    {Meaning::after, {"after|aft.|aft", "na", "après|ap.", "nach"}},
    {Meaning::between, {"between|bet.", "tussen", "entre", "zwischen"}},
    {Meaning::between_and, {"and", "en", "et", "und"}},
    {Meaning::on_date, {"on|in", "op|de|den|in", "le|en", "am|den|im"}},
    {Meaning::at_place, {"in|at|near", "te|in|op|bij", "à", "in|zu|bei"}},
    {Meaning::place_name_join,
     {"upon", "aan de|aan den|aan het|aan|op den|op|ter|ten",
      "de la|sur|sous|lès|en|de|du|des|la|le", "an der|an den|ob der|vor der|auf der|am|im"}},
    {Meaning::born, {"born|b.|*", "geboren|geb.|*", "né|née|°", "geboren|geb.|*"}},
    {Meaning::baptised,
     {"baptised|baptized|bapt.|bp.|christened|chr.", "gedoopt|ged.", "baptisé|baptisée|bapt.",
      "getauft|get."}},
    {Meaning::died,
     {"died|d.|deceased|†|+", "overleden|overl.|ovl.|gestorven|gest.|†|+",
      "décédé|décédée|décès|mort|morte|†|+", "gestorben|gest.|verstorben|†|+"}},
    {Meaning::buried,
     {"buried|bur.", "begraven|begr.", "inhumé|inhumée|inh.|enterré|enterrée",
      "begraben|beerdigt|begr."}},
    {Meaning::unknown_name,
     {"Unknown|N.N.|NN|N N", "Onbekend|N.N.|NN|N N", "Inconnu|Inconnue|Inconnus|N.N.|NN|N N",
      "Unbekannt|N.N.|NN|N N"}},
    {Meaning::father, {"Father", "Vader", "Père", "Vater"}},
    {Meaning::mother, {"Mother", "Moeder", "Mère", "Mutter"}},
    {Meaning::name_placeholder,
     {"Name|First name Surname", "Naam|Voornaam Achternaam", "Nom|Prénom|Prénom Nom",
      "Name|Vorname|Nachname|Vorname Nachname"}},
    {Meaning::birth_surname_follows, {"née|nee|born", "geboren|geb.", "née|nee", "geborene|geb.|geb"}},
    {Meaning::married_surname_follows, {"", "", "épouse|epouse|ép.", "verheiratete|verh."}},
    {Meaning::patronymic_ending, {"", "s|sz|szn|zn|x|dr|se|sen|zoon|dochter", "", ""}},
    {Meaning::see, {"see|see also", "zie|zie ook", "voir|voir aussi", "siehe|siehe auch"}},
    {Meaning::son,
     {"son of", "zoon van",
      "fils de|fils d'|fils d’|fils naturel de|fils naturel d'|fils naturel d’", "Sohn"}},
    {Meaning::daughter,
     {"daughter of", "dochter van",
      "fille de|fille d'|fille d’|fille naturelle de|fille naturelle d'|fille naturelle d’",
      "Tochter"}},
    {Meaning::widow, {"widow", "weduwe", "veuve", "Witwe"}},
    {Meaning::widower, {"widower", "weduwnaar", "veuf", "Witwer"}},
    {Meaning::wife, {"wife", "echtgenote", "épouse", "Ehefrau"}},
    {Meaning::husband, {"husband", "echtgenoot", "époux", "Ehemann"}},
    {Meaning::marriage, {"marriage", "huwelijk", "lit|mariage", "Ehe"}},
    {Meaning::first_ordinal,
     {"first|1st", "eerste|1e|1ste", "premier|première|1er|1re|1ère", "erste|ersten|erster|1."}},
    {Meaning::second_ordinal,
     {"second|2nd", "tweede|2e|2de", "second|seconde|deuxième|2e|2nd|2ème",
      "zweite|zweiten|zweiter|2."}},
    {Meaning::third_ordinal,
     {"third|3rd", "derde|3e|3de", "troisième|3e|3ème", "dritte|dritten|dritter|3."}},
    {Meaning::fourth_ordinal,
     {"fourth|4th", "vierde|4e|4de", "quatrième|4e|4ème", "vierte|vierten|vierter|4."}},
    {Meaning::fifth_ordinal,
     {"fifth|5th", "vijfde|5e|5de", "cinquième|5e|5ème", "fünfte|fünften|fünfter|5."}},
    {Meaning::parents_heading, {"parents", "ouders", "parents", "Eltern"}},
    {Meaning::spouses_heading,
     {"married with|married to|marriages|marriage|spouses|spouse",
      "gehuwd met|getrouwd met|huwelijken|huwelijk|echtgenoten",
      "marié(e) avec|marié avec|mariée avec|mariages|mariage|conjoints|époux",
      "verheiratet mit|Ehen|Ehe|Ehepartner|Ehegatten"}},
    {Meaning::children_heading, {"children", "kinderen", "enfants", "Kinder"}},
    {Meaning::residence_heading,
     {"residence and occupations|residences|residence|occupations|occupation",
      "woonplaatsen en beroepen|woonplaats en beroep|woonplaatsen|woonplaats|beroepen|beroep",
      "domiciles et professions|domicile et profession|domiciles|domicile|professions|profession",
      "Wohnorte und Berufe|Wohnort und Beruf|Wohnorte|Wohnort|Berufe|Beruf"}},
    {Meaning::documents_heading,
     {"documents|sources", "documenten|bronnen", "documents|sources",
      "Dokumente|Urkunden|Quellen"}},
    {Meaning::chart_heading,
     {"quarter schedule|pedigree|ancestors", "kwartierstaat|voorouders",
      "tableau d'ascendance|quartiers|ascendance", "Ahnentafel|Vorfahren"}},
    {Meaning::language_code, {"en", "nl", "fr", "de"}},
    {Meaning::index_link, {"INDEX", "INDEX", "INDEX", "INDEX"}},
    {Meaning::all_charts_link,
     {"all charts", "alle kaarten", "tous les tableaux", "alle Tafeln"}},
    {Meaning::page_link, {"page", "pagina", "page", "Seite"}},
    {Meaning::all_charts,
     {"All charts", "Alle kaarten", "Tous les tableaux", "Alle Tafeln"}},
    {Meaning::without_surname,
     {"Without a surname", "Zonder achternaam", "Sans nom de famille", "Ohne Familiennamen"}},
    {Meaning::without_surname_link,
     {"without a surname", "zonder achternaam", "sans nom de famille", "ohne Familiennamen"}},
    {Meaning::event_pages,
     {"Event pages", "Pagina's van gebeurtenissen", "Pages d'événements", "Ereignisseiten"}},
    {Meaning::event_pages_link,
     {"event pages", "pagina's van gebeurtenissen", "pages d'événements", "Ereignisseiten"}},
    {Meaning::no_event_pages,
     {"None of the pages is an event page.", "Geen van de pagina's is die van een gebeurtenis.",
      "Aucune des pages n'est celle d'un événement.", "Keine der Seiten ist eine Ereignisseite."}},
    {Meaning::in_chart_of,
     {"in the chart of", "in de kaart van", "dans le tableau de", "in der Tafel von"}},
    {Meaning::people_on_page,
     {"People on this page", "Personen op deze pagina", "Personnes sur cette page",
      "Personen auf dieser Seite"}},
    {Meaning::page_links_no_one,
     {"The page links no one's page.", "De pagina linkt naar niemands pagina.",
      "La page ne renvoie à aucune page de personne.", "Die Seite verweist auf keine Personenseite."}},
    {Meaning::stands, {"stands", "staat", "figure", "steht"}},
    {Meaning::times_in_chart,
     {"times in this chart", "keer in deze kaart", "fois dans ce tableau", "mal in dieser Tafel"}},
    {Meaning::partner_with, {"with", "met", "avec", "mit"}},
    {Meaning::spouses_and_descendants,
     {"Spouses and descendants", "Partners en nakomelingen", "Conjoints et descendants",
      "Ehepartner und Nachkommen"}},
    {Meaning::about_year, {"c.", "ca.", "vers", "um"}},
    {Meaning::before_year, {"bef.", "vóór", "av.", "vor"}},
    {Meaning::after_year, {"aft.", "na", "ap.", "nach"}},
    {Meaning::born_year, {"b.", "geb.", "n.", "geb."}},
    {Meaning::died_year, {"d.", "ovl.", "d.", "gest."}},
    {Meaning::baptised_year, {"bp.", "ged.", "bapt.", "get."}},
    {Meaning::buried_year, {"bur.", "begr.", "inh.", "begr."}},
    {Meaning::wall_title,
     {"The whole family", "De hele familie", "Toute la famille", "Die ganze Familie"}},
    {Meaning::wall_link,
     {"The whole family on one wall", "De hele familie op \xC3\xA9\xC3\xA9n wand",
      "Toute la famille sur un seul mur", "Die ganze Familie an einer Wand"}},
    {Meaning::wall_person, {"person", "persoon", "personne", "Person"}},
    {Meaning::wall_people, {"people", "personen", "personnes", "Personen"}},
    {Meaning::wall_in, {"in", "in", "en", "in"}},
    {Meaning::wall_generation, {"generation", "generatie", "g\xC3\xA9n\xC3\xA9ration", "Generation"}},
    {Meaning::wall_generations,
     {"generations", "generaties", "g\xC3\xA9n\xC3\xA9rations", "Generationen"}},
    {Meaning::wall_on_paper,
     {"On paper, A4 landscape", "Op papier, A4 liggend", "Sur papier, A4 paysage",
      "Auf Papier, A4 quer"}},
    {Meaning::wall_paper_page, {"page", "pagina", "page", "Seite"}},
    {Meaning::wall_paper_pages, {"pages", "pagina's", "pages", "Seiten"}},
    {Meaning::wall_of, {"of", "van", "sur", "von"}},
    {Meaning::wall_tile, {"Tile", "Tegel", "Tuile", "Kachel"}},
    {Meaning::wall_marks,
     {"the marks at the edges of each tile name the tiles that join it there",
      "de tekens aan de randen van elke tegel noemen de tegels die daar aansluiten",
      "les marques aux bords de chaque tuile nomment les tuiles qui s'y joignent",
      "die Zeichen an den R\xC3\xA4ndern jeder Kachel nennen die Kacheln, die dort "
      "anschlie\xC3\x9F" "en"}},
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

// Every language has its words for every meaning but the endings of a
// patronymic, which only some languages' names have, and the word before a
// married surname after the birth name, which only some languages write: a
// language more is a column filled whole.
constexpr bool every_cell_filled() {
  for (const Row& row : table) {
    if (row.meaning == Meaning::patronymic_ending ||
        row.meaning == Meaning::married_surname_follows)
      continue;
    for (const std::string_view words : row.words) {
      if (words.empty()) return false;
    }
  }
  return true;
}
static_assert(every_cell_filled(), "a language lacks its words for a meaning");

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

std::optional<Language> language_with_code(std::string_view code) {
  for (const Language language : languages) {
    if (cell(Meaning::language_code, language) == code) return language;
  }
  return std::nullopt;
}

std::string_view written_word(Meaning meaning, Language language) {
  std::string_view words = cell(meaning, language);
  if (words.empty()) words = cell(meaning, Language::english);
  return words.substr(0, words.find('|'));
}

}  // namespace kinlist
