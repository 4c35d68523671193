#pragma once

// The names, places and words that the made-up families are written with.

#include <array>

namespace kinlist::bench {

inline constexpr std::array surnames = {
    "de vries", "visser",  "smit",    "mulder",   "bos",      "hoekstra", "jansen",   "bakker",
    "de boer",  "meijer",  "postma",  "dijkstra", "van dijk", "kuipers",  "veenstra", "wiersma",
    "brouwer",  "de jong", "hofstra", "zijlstra", "de haan",  "terpstra", "bosma",    "kramer"};
inline constexpr std::array male_names = {
    "jan",     "pieter", "klaas", "sjoerd", "douwe", "gerrit", "willem",  "jacob",
    "hendrik", "marten", "wiebe", "harmen", "taeke", "ype",    "folkert", "lieuwe"};
inline constexpr std::array female_names = {
    "anna",   "grietje", "trijntje", "geesje",  "maaike",  "hendrikje", "antje",  "sjoukje",
    "jantje", "aaltje",  "baukje",   "froukje", "wietske", "tetje",     "lysbeth"};
inline constexpr std::array places = {
    "Paesens", "Dokkum",   "Leeuwarden", "Groningen", "Harlingen", "Sneek",  "Franeker",
    "Holwerd", "Ternaard", "Moddergat",  "Bolsward",  "Workum",    "Wierum", "Anjum"};
inline constexpr std::array occupations = {"fisherman",  "farmhand",   "carpenter",    "miller",
                                           "blacksmith", "skipper",    "schoolmaster", "baker",
                                           "shopkeeper", "dairy maid", "peat cutter",  "tailor"};
inline constexpr std::array documents = {
    "birth certificate",   "marriage certificate", "death certificate", "baptism record",
    "population register", "notarial deed",        "military register", "letter",
    "newspaper notice"};
inline constexpr std::array words = {
    "the",    "and",    "of",      "in",    "he",       "she",    "was",     "a",       "to",
    "with",   "his",    "her",     "they",  "farm",     "boat",   "church",  "village", "winter",
    "summer", "storm",  "harvest", "nets",  "father",   "mother", "brother", "sister",  "letter",
    "wrote",  "moved",  "married", "years", "later",    "house",  "dyke",    "field",   "cattle",
    "market", "Sunday", "school",  "old",   "young",    "long",   "after",   "before",  "when",
    "lived",  "worked", "died",    "born",  "baptised", "sold",   "bought",  "rented",  "land",
    "canal",  "sea",    "ice",     "peat",  "bread",    "town",   "road",    "came",    "home"};

inline constexpr const char* months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

}  // namespace kinlist::bench
