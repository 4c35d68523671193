#include "charts/kinship_words.h"

#include <array>

namespace kinlist {
namespace {

struct KinWordRow {
  KinWord meaning;
  // English, Dutch, French, German.
  std::array<std::string_view, language_count> words;
};

using enum KinWord;

// The French colons take a no-break space before them (\u00a0).
// clang-format off
constexpr KinWordRow kin_words[] = {
    {parent, {"the parent", "de ouder", "le parent", "der Elternteil|des Elternteils"}},
    {father, {"the father", "de vader", "le père", "der Vater|des Vaters"}},
    {mother, {"the mother", "de moeder", "la mère", "die Mutter|der Mutter"}},
    {grandparent, {"the grandparent", "de grootouder", "le grand-parent",
                   "der Großelternteil|des Großelternteils"}},
    {grandfather, {"the grandfather", "de grootvader", "le grand-père",
                   "der Großvater|des Großvaters"}},
    {grandmother, {"the grandmother", "de grootmoeder", "la grand-mère",
                   "die Großmutter|der Großmutter"}},
    {great_grandparent, {"the great-grandparent", "de overgrootouder", "l'arrière-grand-parent",
                         "der Urgroßelternteil|des Urgroßelternteils"}},
    {great_grandfather, {"the great-grandfather", "de overgrootvader", "l'arrière-grand-père",
                         "der Urgroßvater|des Urgroßvaters"}},
    {great_grandmother, {"the great-grandmother", "de overgrootmoeder", "l'arrière-grand-mère",
                         "die Urgroßmutter|der Urgroßmutter"}},
    {great2_grandparent, {"the great-great-grandparent", "de betovergrootouder",
                          "l'arrière-arrière-grand-parent",
                          "der Ururgroßelternteil|des Ururgroßelternteils"}},
    {great2_grandfather, {"the great-great-grandfather", "de betovergrootvader",
                          "l'arrière-arrière-grand-père",
                          "der Ururgroßvater|des Ururgroßvaters"}},
    {great2_grandmother, {"the great-great-grandmother", "de betovergrootmoeder",
                          "l'arrière-arrière-grand-mère",
                          "die Ururgroßmutter|der Ururgroßmutter"}},
    {ancestor_further, {"the great-great-great-[great-]grandparent",
                        "de voorouder in de {n}e generatie",
                        "l'arrière-arrière-arrière-[arrière-]grand-parent",
                        "der Ururur[ur]großelternteil|des Ururur[ur]großelternteils"}},
    {ancestor_further_man, {"the great-great-great-[great-]grandfather",
                            "de voorvader in de {n}e generatie",
                            "l'arrière-arrière-arrière-[arrière-]grand-père",
                            "der Ururur[ur]großvater|des Ururur[ur]großvaters"}},
    {ancestor_further_woman, {"the great-great-great-[great-]grandmother",
                              "de voormoeder in de {n}e generatie",
                              "l'arrière-arrière-arrière-[arrière-]grand-mère",
                              "die Ururur[ur]großmutter|der Ururur[ur]großmutter"}},

    {child, {"the child", "het kind", "l'enfant", "das Kind|des Kindes"}},
    {son, {"the son", "de zoon", "le fils", "der Sohn|des Sohnes"}},
    {daughter, {"the daughter", "de dochter", "la fille", "die Tochter|der Tochter"}},
    {grandchild, {"the grandchild", "het kleinkind", "le petit-enfant",
                  "das Enkelkind|des Enkelkindes"}},
    {grandson, {"the grandson", "de kleinzoon", "le petit-fils", "der Enkel|des Enkels"}},
    {granddaughter, {"the granddaughter", "de kleindochter", "la petite-fille",
                     "die Enkelin|der Enkelin"}},
    {great_grandchild, {"the great-grandchild", "het achterkleinkind", "l'arrière-petit-enfant",
                        "das Urenkelkind|des Urenkelkindes"}},
    {great_grandson, {"the great-grandson", "de achterkleinzoon", "l'arrière-petit-fils",
                      "der Urenkel|des Urenkels"}},
    {great_granddaughter, {"the great-granddaughter", "de achterkleindochter",
                           "l'arrière-petite-fille", "die Urenkelin|der Urenkelin"}},
    {great2_grandchild, {"the great-great-grandchild", "het achterachterkleinkind",
                         "l'arrière-arrière-petit-enfant",
                         "das Ururenkelkind|des Ururenkelkindes"}},
    {great2_grandson, {"the great-great-grandson", "de achterachterkleinzoon",
                       "l'arrière-arrière-petit-fils", "der Ururenkel|des Ururenkels"}},
    {great2_granddaughter, {"the great-great-granddaughter", "de achterachterkleindochter",
                            "l'arrière-arrière-petite-fille",
                            "die Ururenkelin|der Ururenkelin"}},
    {descendant_further, {"the great-great-great-[great-]grandchild",
                          "het achterachterachter[achter]kleinkind",
                          "l'arrière-arrière-arrière-[arrière-]petit-enfant",
                          "das Ururur[ur]enkelkind|des Ururur[ur]enkelkindes"}},
    {descendant_further_man, {"the great-great-great-[great-]grandson",
                              "de achterachterachter[achter]kleinzoon",
                              "l'arrière-arrière-arrière-[arrière-]petit-fils",
                              "der Ururur[ur]enkel|des Ururur[ur]enkels"}},
    {descendant_further_woman, {"the great-great-great-[great-]granddaughter",
                                "de achterachterachter[achter]kleindochter",
                                "l'arrière-arrière-arrière-[arrière-]petite-fille",
                                "die Ururur[ur]enkelin|der Ururur[ur]enkelin"}},

    {sibling, {"the sibling", "de broer of zus", "le frère ou la sœur",
               "das Geschwister|des Geschwisters"}},
    {brother, {"the brother", "de broer", "le frère", "der Bruder|des Bruders"}},
    {sister, {"the sister", "de zus", "la sœur", "die Schwester|der Schwester"}},
    {half_sibling, {"the half-sibling", "de halfbroer of halfzus",
                    "le demi-frère ou la demi-sœur",
                    "das Halbgeschwister|des Halbgeschwisters"}},
    {half_brother, {"the half-brother", "de halfbroer", "le demi-frère",
                    "der Halbbruder|des Halbbruders"}},
    {half_sister, {"the half-sister", "de halfzus", "la demi-sœur",
                   "die Halbschwester|der Halbschwester"}},

    {parents_sibling, {"the parent's sibling", "de oom of tante", "l'oncle ou la tante",
                       "der Onkel oder die Tante|des Onkels oder der Tante"}},
    {uncle, {"the uncle", "de oom", "l'oncle", "der Onkel|des Onkels"}},
    {aunt, {"the aunt", "de tante", "la tante", "die Tante|der Tante"}},
    {grandparents_sibling, {"the grandparent's sibling", "de oudoom of oudtante",
                            "le grand-oncle ou la grand-tante",
                            "der Großonkel oder die Großtante|"
                            "des Großonkels oder der Großtante"}},
    {great_uncle, {"the great-uncle", "de oudoom", "le grand-oncle",
                   "der Großonkel|des Großonkels"}},
    {great_aunt, {"the great-aunt", "de oudtante", "la grand-tante",
                  "die Großtante|der Großtante"}},
    {great_grandparents_sibling, {"the great-grandparent's sibling",
                                  "de overoudoom of overoudtante",
                                  "l'arrière-grand-oncle ou l'arrière-grand-tante",
                                  "der Urgroßonkel oder die Urgroßtante|"
                                  "des Urgroßonkels oder der Urgroßtante"}},
    {great2_uncle, {"the great-great-uncle", "de overoudoom", "l'arrière-grand-oncle",
                    "der Urgroßonkel|des Urgroßonkels"}},
    {great2_aunt, {"the great-great-aunt", "de overoudtante", "l'arrière-grand-tante",
                   "die Urgroßtante|der Urgroßtante"}},
    {ancestors_sibling_further, {"the great-great-[great-]grandparent's sibling",
                                 "de broer of zus van een voorouder in de {n}e generatie",
                                 "l'arrière-arrière-[arrière-]grand-oncle ou "
                                 "l'arrière-arrière-[arrière-]grand-tante",
                                 "der Urur[ur]großonkel oder die Urur[ur]großtante|"
                                 "des Urur[ur]großonkels oder der Urur[ur]großtante"}},
    {ancestors_sibling_further_man, {"the great-great-great-[great-]uncle",
                                     "de broer van een voorouder in de {n}e generatie",
                                     "l'arrière-arrière-[arrière-]grand-oncle",
                                     "der Urur[ur]großonkel|des Urur[ur]großonkels"}},
    {ancestors_sibling_further_woman, {"the great-great-great-[great-]aunt",
                                       "de zus van een voorouder in de {n}e generatie",
                                       "l'arrière-arrière-[arrière-]grand-tante",
                                       "die Urur[ur]großtante|der Urur[ur]großtante"}},

    {siblings_child, {"the sibling's child", "de neef of nicht", "le neveu ou la nièce",
                      "der Neffe oder die Nichte|des Neffen oder der Nichte"}},
    {nephew, {"the nephew", "de neef", "le neveu", "der Neffe|des Neffen"}},
    {niece, {"the niece", "de nicht", "la nièce", "die Nichte|der Nichte"}},
    {siblings_grandchild, {"the sibling's grandchild", "het kleinkind van een broer of zus",
                           "le petit-neveu ou la petite-nièce",
                           "der Großneffe oder die Großnichte|"
                           "des Großneffen oder der Großnichte"}},
    {great_nephew, {"the great-nephew", "de kleinzoon van een broer of zus", "le petit-neveu",
                    "der Großneffe|des Großneffen"}},
    {great_niece, {"the great-niece", "de kleindochter van een broer of zus",
                   "la petite-nièce", "die Großnichte|der Großnichte"}},
    {siblings_great_grandchild, {"the sibling's great-grandchild",
                                 "het achterkleinkind van een broer of zus",
                                 "l'arrière-petit-neveu ou l'arrière-petite-nièce",
                                 "der Urgroßneffe oder die Urgroßnichte|"
                                 "des Urgroßneffen oder der Urgroßnichte"}},
    {great2_nephew, {"the great-great-nephew", "de achterkleinzoon van een broer of zus",
                     "l'arrière-petit-neveu", "der Urgroßneffe|des Urgroßneffen"}},
    {great2_niece, {"the great-great-niece", "de achterkleindochter van een broer of zus",
                    "l'arrière-petite-nièce",
                    "die Urgroßnichte|der Urgroßnichte"}},
    {siblings_descendant_further, {"the sibling's great-great-[great-]grandchild",
                                   "het achterachter[achter]kleinkind van een broer of zus",
                                   "l'arrière-arrière-[arrière-]petit-neveu ou "
                                   "l'arrière-arrière-[arrière-]petite-nièce",
                                   "der Urur[ur]großneffe oder die Urur[ur]großnichte|"
                                   "des Urur[ur]großneffen oder der Urur[ur]großnichte"}},
    {siblings_descendant_further_man, {"the great-great-great-[great-]nephew",
                                       "de achterachter[achter]kleinzoon van een broer of zus",
                                       "l'arrière-arrière-[arrière-]petit-neveu",
                                       "der Urur[ur]großneffe|des Urur[ur]großneffen"}},
    {siblings_descendant_further_woman, {"the great-great-great-[great-]niece",
                                         "de achterachter[achter]kleindochter van een broer of zus",
                                         "l'arrière-arrière-[arrière-]petite-nièce",
                                         "die Urur[ur]großnichte|der Urur[ur]großnichte"}},

    {cousin, {"the first cousin", "de volle neef of nicht",
              "le cousin germain ou la cousine germaine",
              "der Cousin oder die Cousine|des Cousins oder der Cousine"}},
    {cousin_man, {"the first cousin", "de volle neef", "le cousin germain",
                  "der Cousin|des Cousins"}},
    {cousin_woman, {"the first cousin", "de volle nicht", "la cousine germaine",
                    "die Cousine|der Cousine"}},
    {second_cousin, {"the second cousin", "de achterneef of achternicht",
                     "le cousin issu de germain ou la cousine issue de germain",
                     "der Cousin oder die Cousine zweiten Grades|"
                     "des Cousins oder der Cousine zweiten Grades"}},
    {second_cousin_man, {"the second cousin", "de achterneef", "le cousin issu de germain",
                         "der Cousin zweiten Grades|des Cousins zweiten Grades"}},
    {second_cousin_woman, {"the second cousin", "de achternicht", "la cousine issue de germain",
                           "die Cousine zweiten Grades|der Cousine zweiten Grades"}},
    {third_cousin, {"the third cousin", "de achterachterneef of achterachternicht",
                    "le cousin issu d'issu de germain ou la cousine issue d'issu de germain",
                    "der Cousin oder die Cousine dritten Grades|"
                    "des Cousins oder der Cousine dritten Grades"}},
    {third_cousin_man, {"the third cousin", "de achterachterneef", "le cousin issu d'issu de germain",
                        "der Cousin dritten Grades|des Cousins dritten Grades"}},
    {third_cousin_woman, {"the third cousin", "de achterachternicht",
                          "la cousine issue d'issu de germain",
                          "die Cousine dritten Grades|der Cousine dritten Grades"}},
    {cousin_further, {"the {nth} cousin",
                      "de achterachterachter[achter]neef of achterachterachter[achter]nicht",
                      "le cousin au {n}e degré ou la cousine au {n}e degré",
                      "der Cousin oder die Cousine {n}. Grades|"
                      "des Cousins oder der Cousine {n}. Grades"}},
    {cousin_further_man, {"the {nth} cousin", "de achterachterachter[achter]neef",
                          "le cousin au {n}e degré",
                          "der Cousin {n}. Grades|des Cousins {n}. Grades"}},
    {cousin_further_woman, {"the {nth} cousin", "de achterachterachter[achter]nicht",
                            "la cousine au {n}e degré",
                            "die Cousine {n}. Grades|der Cousine {n}. Grades"}},

    {of_a_parent, {"parent's", "van een ouder", "d'un parent", "eines Elternteils"}},
    {of_a_grandparent, {"grandparent's", "van een grootouder", "d'un grand-parent",
                        "eines Großelternteils"}},
    {of_a_great_grandparent, {"great-grandparent's", "van een overgrootouder",
                              "d'un arrière-grand-parent", "eines Urgroßelternteils"}},
    {of_a_great2_grandparent, {"great-great-grandparent's", "van een betovergrootouder",
                               "d'un arrière-arrière-grand-parent",
                               "eines Ururgroßelternteils"}},
    {of_an_ancestor_further, {"great-great-great-[great-]grandparent's",
                              "van een voorouder in de {n}e generatie",
                              "d'un arrière-arrière-arrière-[arrière-]grand-parent",
                              "eines Ururur[ur]großelternteils"}},
    {of_a_cousin, {"cousin's", "van een volle neef of nicht",
                   "d'un cousin germain ou d'une cousine germaine",
                   "eines Cousins oder einer Cousine"}},
    {of_a_second_cousin, {"second cousin's", "van een achterneef of achternicht",
                          "d'un cousin issu de germain ou d'une cousine issue de germain",
                          "eines Cousins oder einer Cousine zweiten Grades"}},
    {of_a_third_cousin, {"third cousin's", "van een achterachterneef of achterachternicht",
                         "d'un cousin issu d'issu de germain ou d'une cousine issue d'issu de germain",
                         "eines Cousins oder einer Cousine dritten Grades"}},
    {of_a_cousin_further, {"{nth} cousin's",
                           "van een achterachterachter[achter]neef of "
                           "achterachterachter[achter]nicht",
                           "d'un cousin au {n}e degré ou d'une cousine au {n}e degré",
                           "eines Cousins oder einer Cousine {n}. Grades"}},

    // Only English counts cousins of two generations as "removed".
    {once_removed, {"once removed", "", "", ""}},
    {twice_removed, {"twice removed", "", "", ""}},
    {removed_further, {"{n} times removed", "", "", ""}},
    {first_cousin_up, {"the {of_ancestor} cousin", "{cousin} {of_ancestor}",
                       "{cousin} {of_ancestor}", "{cousin} {of_ancestor}|{cousin_of} {of_ancestor}"}},
    {cousin_up, {"{cousin} {removed}", "{cousin} {of_ancestor}", "{cousin} {of_ancestor}",
                 "{cousin} {of_ancestor}|{cousin_of} {of_ancestor}"}},
    {first_cousin_down, {"the {of_cousin} {child_bare}", "{child} {of_cousin}",
                         "{child} {of_cousin}", "{child} {of_cousin}|{child_of} {of_cousin}"}},
    {cousin_down, {"{cousin} {removed}", "{child} {of_cousin}", "{child} {of_cousin}",
                   "{child} {of_cousin}|{child_of} {of_cousin}"}},

    {spouse, {"the spouse", "de echtgenoot", "le conjoint", "der Ehepartner|des Ehepartners"}},
    {husband, {"the husband", "de echtgenoot", "l'époux", "der Ehemann|des Ehemanns"}},
    {wife, {"the wife", "de echtgenote", "l'épouse", "die Ehefrau|der Ehefrau"}},
    {partner, {"the partner", "de partner", "le partenaire", "der Partner|des Partners"}},
    {partner_man, {"the partner", "de partner", "le compagnon", "der Partner|des Partners"}},
    {partner_woman, {"the partner", "de partner", "la compagne", "die Partnerin|der Partnerin"}},
    {parent_in_law, {"the parent-in-law", "de schoonouder", "le beau-parent",
                     "der Schwiegerelternteil|des Schwiegerelternteils"}},
    {father_in_law, {"the father-in-law", "de schoonvader", "le beau-père",
                     "der Schwiegervater|des Schwiegervaters"}},
    {mother_in_law, {"the mother-in-law", "de schoonmoeder", "la belle-mère",
                     "die Schwiegermutter|der Schwiegermutter"}},
    {child_in_law, {"the child-in-law", "het schoonkind", "le gendre ou la belle-fille",
                    "das Schwiegerkind|des Schwiegerkindes"}},
    {son_in_law, {"the son-in-law", "de schoonzoon", "le gendre",
                  "der Schwiegersohn|des Schwiegersohnes"}},
    {daughter_in_law, {"the daughter-in-law", "de schoondochter", "la belle-fille",
                       "die Schwiegertochter|der Schwiegertochter"}},
    {sibling_in_law, {"the sibling-in-law", "de zwager of schoonzus",
                      "le beau-frère ou la belle-sœur",
                      "der Schwager oder die Schwägerin|des Schwagers oder der Schwägerin"}},
    {brother_in_law, {"the brother-in-law", "de zwager", "le beau-frère",
                      "der Schwager|des Schwagers"}},
    {sister_in_law, {"the sister-in-law", "de schoonzus", "la belle-sœur",
                     "die Schwägerin|der Schwägerin"}},
    {stepparent, {"the stepparent", "de stiefouder", "le beau-parent",
                  "der Stiefelternteil|des Stiefelternteils"}},
    {stepfather, {"the stepfather", "de stiefvader", "le beau-père",
                  "der Stiefvater|des Stiefvaters"}},
    {stepmother, {"the stepmother", "de stiefmoeder", "la belle-mère",
                  "die Stiefmutter|der Stiefmutter"}},
    {stepchild, {"the stepchild", "het stiefkind", "le beau-fils ou la belle-fille",
                 "das Stiefkind|des Stiefkindes"}},
    {stepson, {"the stepson", "de stiefzoon", "le beau-fils", "der Stiefsohn|des Stiefsohnes"}},
    {stepdaughter, {"the stepdaughter", "de stiefdochter", "la belle-fille",
                    "die Stieftochter|der Stieftochter"}},
    {relatives_spouse, {"{spouse} {relative_of}", "{spouse} {relative_of}",
                        "{spouse} {relative_of}", "{spouse} {relative_of}|{spouse_of} {relative_of}"}},
    {spouses_relative, {"{relative} {spouse_of}", "{relative} {spouse_of}",
                        "{relative} {spouse_of}", "{relative} {spouse_of}|{relative_of} {spouse_of}"}},

    {is, {"{b} is {term} of {a}.", "{b} is {term} van {a}.", "Pour {a}, {b} est {term}.",
          "{b} ist {term} von {a}."}},
    {is_also, {"{b} is also {term} of {a}.", "{b} is ook {term} van {a}.",
               "Pour {a}, {b} est aussi {term}.", "{b} ist auch {term} von {a}."}},
    {more_way, {"The pages show one more way in which {b} and {a} are related.",
                "De pagina's tonen nog één manier waarop {b} en {a} verwant zijn.",
                "Les pages montrent une autre façon dont {b} et {a} sont apparentés.",
                "Die Seiten zeigen noch einen Weg, auf dem {b} und {a} verwandt sind."}},
    {more_ways, {"The pages show {n} more ways in which {b} and {a} are related.",
                 "De pagina's tonen nog {n} manieren waarop {b} en {a} verwant zijn.",
                 "Les pages montrent {n} autres façons dont {b} et {a} sont apparentés.",
                 "Die Seiten zeigen noch {n} Wege, auf denen {b} und {a} verwandt sind."}},
    {not_related, {"{b} and {a} are not related, as far as the pages tell.",
                   "{b} en {a} zijn niet verwant, voor zover de pagina's vertellen.",
                   "{b} et {a} ne sont pas apparentés, d'après les pages.",
                   "{b} und {a} sind nicht verwandt, soweit die Seiten sagen."}},
    {root_note, {"The charts say how everyone is related to {a}.",
                 "De kaarten zeggen hoe iedereen verwant is aan {a}.",
                 "Les tableaux disent comment chacun est apparenté à {a}.",
                 "Die Tafeln sagen, wie jeder mit {a} verwandt ist."}},
    {heading, {"Relationship", "Verwantschap", "Parenté", "Verwandtschaft"}},
    {common_ancestor, {"Common ancestor:", "Gemeenschappelijke voorouder:",
                       "Ancêtre commun\u00a0:", "Gemeinsamer Vorfahr:"}},
    {common_ancestors, {"Common ancestors:", "Gemeenschappelijke voorouders:",
                        "Ancêtres communs\u00a0:", "Gemeinsame Vorfahren:"}},
    {line_down_to, {"The line down to {x}:", "De lijn naar {x}:",
                    "La lignée jusqu'à {x}\u00a0:", "Die Linie hinab zu {x}:"}},
    {married, {"Married:", "Getrouwd:", "Mariés\u00a0:", "Verheiratet:"}},
    {partners, {"Partners:", "Partners:", "En couple\u00a0:", "Partner:"}},
    {and_, {" and ", " en ", " et ", " und "}},

    {articles, {"the =of the ", "de =van de ;het =van het ", "le =du ;la =de la ;l'=de l'", ""}},
    {either_or, {" or ", " of ", " ou ", " oder "}},
};
// clang-format on

// The rows stand in the order of their meanings, so that a meaning is its
// row's index.
constexpr bool rows_in_order() {
  if (std::size(kin_words) != kin_word_count) return false;
  for (std::size_t row = 0; row < std::size(kin_words); ++row) {
    if (static_cast<std::size_t>(kin_words[row].meaning) != row) return false;
  }
  return true;
}
static_assert(rows_in_order(), "a row of kin_words is missing or out of order");

// Every language has its words for every meaning, so that a language more
// is a column filled whole; but for the meanings that only some languages
// have: the removed cousins (English alone counts them so) and the articles
// that change after "of" (German names every genitive).
constexpr bool every_cell_filled() {
  for (const KinWordRow& row : kin_words) {
    if (row.meaning == once_removed || row.meaning == twice_removed ||
        row.meaning == removed_further || row.meaning == articles) {
      continue;
    }
    for (const std::string_view words : row.words) {
      if (words.empty()) return false;
    }
  }
  return true;
}
static_assert(every_cell_filled(), "a language lacks its words for a meaning");

}  // namespace

std::string_view kinship_word(KinWord meaning, Language language) {
  return kin_words[static_cast<std::size_t>(meaning)].words[static_cast<std::size_t>(language)];
}

}  // namespace kinlist
