#pragma once

// How well the family that Gramps holds after importing kinlist's export
// agrees with the answer key of its pages, dimension by dimension. Each
// key person is first matched with at most one of Gramps's people: by
// their own page among the person's media, else by the words of the name
// (letter case aside) and the years of birth and death; each key family
// with the Gramps family of the same partners. Every item of the key that
// Gramps has as the key says is right; every item that Gramps has and the
// key has not (a person, a sex, a date, a link that the pages do not give)
// counts against the total as well.

#include <string>
#include <utility>
#include <vector>

#include "answer_key.h"
#include "gramps_tree.h"

namespace kinlist::testing {

struct Dimension {
  explicit Dimension(std::string dimension_name) : name(std::move(dimension_name)) {}

  std::string name;
  int right = 0;
  int total = 0;  // the key's items and the items that Gramps has beyond them
  // Each item that is not right, in words: the person, what the key says
  // and what Gramps has (a surname with the part filed under between
  // slashes, "de /La Fontaine/"; a date as Gramps shows it).
  std::vector<std::string> mismatches;
};

// The dimensions in this order: people found, given names, surnames,
// married names, sexes, dates, places, parents, children, couples.
std::vector<Dimension> score_family(const AnswerKey& key, const GrampsTree& tree);

// A table of the dimensions, then every mismatch under its dimension.
std::string score_table(const std::vector<Dimension>& dimensions);

}  // namespace kinlist::testing
