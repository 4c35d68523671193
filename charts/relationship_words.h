#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/kinship_words.h"
#include "pages/language_words.h"
#include "people/family.h"
#include "people/relationship.h"

// Relationships in words, from the table of charts/kinship_words: "the
// great-great-grandparent", "the second cousin once removed", "the husband
// of the granddaughter". A person whose sex the pages do not give gets the
// words that name none ("the sibling", "the parent's cousin"). The texts
// are UTF-8, not yet escaped for HTML.

namespace kinlist {

// A relationship word in its two forms: as it stands after "is" ("the
// granddaughter") and after "of" ("of the granddaughter").
struct KinTerm {
  std::string the;
  std::string of_the;

  bool operator==(const KinTerm&) const = default;
};

// What b is to a, where b's line comes up `generations_b` generations to
// the ancestors that a's line reaches in `generations_a`, b being of `sex`.
KinTerm blood_term(int generations_a, int generations_b, bool half, std::optional<Sex> sex,
                   Language language);

// The words of the ties of blood in one language, each made once: the
// charts of a family say the same few relationships again and again.
class BloodTerms {
 public:
  explicit BloodTerms(Language language) : language_(language) {}

  Language language() const { return language_; }
  // blood_term() in the language.
  const KinTerm& of(int generations_a, int generations_b, bool half, std::optional<Sex> sex);

 private:
  struct Made {
    int generations_a;
    int generations_b;
    bool half;
    std::optional<Sex> sex;
    KinTerm term;
  };

  Language language_;
  std::vector<Made> made_;
};

// One thing said of how b is related to a: its word, and the tie or the
// marriage that shows it.
struct KinStatement {
  KinTerm term;
  const KinTie* tie = nullptr;             // a tie of blood, of those of the relationship
  const MarriageLink* marriage = nullptr;  // else the marriage
};

// What a relationship says: the marriage first where b is a's spouse, then
// each tie of blood, the nearest first; or the marriage that joins them.
// Nothing where they are not related. The statements point into
// `relation`.
std::vector<KinStatement> kin_statements(const Family& family, const Relationship& relation,
                                         Language language);
// The same, the ties' words from `terms`.
std::vector<KinStatement> kin_statements(const Family& family, const Relationship& relation,
                                         BloodTerms& terms);

// A piece of a sentence: its words, or a person that it names.
struct SentencePart {
  std::string words;
  std::optional<PersonIndex> person;

  bool operator==(const SentencePart&) const = default;
};
using Sentence = std::vector<SentencePart>;

// The sentence of the statement: "{b} is the great-great-grandparent of
// {a}." for the first, "{b} is also ..." for the others.
Sentence kin_sentence(const Relationship& relation, const KinStatement& statement, bool first,
                      Language language);
// "The pages show {n} more ways in which {b} and {a} are related.", for the
// further ways that the relationship counts but does not tell; nothing
// where it tells them all.
std::optional<Sentence> more_ways_sentence(const Relationship& relation, Language language);
// "{b} and {a} are not related, as far as the pages tell."
Sentence not_related_sentence(PersonIndex a, PersonIndex b, Language language);
// A sentence of the table with one person, {a} or {x}: the note on the
// chart of the person to whom the others' relationships are told, the
// label over a line down to a person.
Sentence sentence_with(KinWord meaning, PersonIndex person, Language language);

// A label of the table as it is ("Common ancestors:").
std::string kin_label(KinWord meaning, Language language);

// The words of a sentence, each person by the name that `name_of` gives.
template <typename NameOf>
std::string sentence_text(const Sentence& sentence, NameOf name_of) {
  std::string text;
  for (const SentencePart& part : sentence)
    text += part.person ? name_of(*part.person) : part.words;
  return text;
}

}  // namespace kinlist
